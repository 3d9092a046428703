// Crafting, equipping, recycling and storage against the in-process server, its clock moved and
// its random source seeded.
#include <gtest/gtest.h>

#include <array>

#include "race/ItemData.h"
#include "server/CraftingOdds.h"
#include "server/RandomSource.h"
#include "tests/server/KennelYard.h"

namespace mw::server {
namespace {

using testing::AllAtOnce;
using testing::kHour;
using testing::Messages;
using testing::ServerFixture;
using testing::Successes;
using testing::Yard;

constexpr int32_t kMaterials = 14;
constexpr uint64_t kSeed = 20'240'601;

// With a known seed, a second RandomSource built from it in the test foretells the server's
// crafts. This holds only while the test makes one Draw for each craft, in the same order.
GameServerConfig Seeded(uint64_t seed) {
    GameServerConfig config = ServerFixture::Cheap();
    config.settings.randomSeed = seed;
    return config;
}

// The attributes as JSON text for AddHound. Only gender (1 male, 2 female) and weight in kg matter
// to the requirements; the rest is the same for every hound.
std::string Attrs(int32_t gender, int32_t weight) {
    return R"({"gender":)" + std::to_string(gender) + R"(,"weight":)" + std::to_string(weight) +
           R"(,"color1":1,"color2":2,"color3":3,"recovery":20})";
}

// Whether a hound meets a piece's requirement: 1 male, 2 female, 3 light (below 28 kg),
// 4 middleweight (28 to 32 kg), 5 heavy (above 32 kg).
bool Meets(int32_t req, int32_t gender, int32_t weight) {
    switch (req) {
        case 1:
            return gender == 1;
        case 2:
            return gender == 2;
        case 3:
            return weight < 28;
        case 4:
            return weight >= 28 && weight <= 32;
        case 5:
            return weight > 32;
        default:
            return true;
    }
}

// A rare seed whose piece has this requirement.
int32_t SeedWithReq(int32_t req) {
    for (int32_t s = 3 * CraftingOdds::kSeedRange;; ++s) {
        if (ItemData::EquipmentPiece(s, 3).req == req) {
            return s;
        }
    }
}

int64_t Materials(const JSONObject& kennels) {
    for (const auto& item : kennels["items"]) {
        if (json::GetInt(item, "i") == kMaterials) {
            return json::GetInt64(item, "q");
        }
    }
    // A player with no stack of materials in the reply counts as having none.
    return 0;
}

std::string Id(int64_t id) {
    return std::to_string(id);
}

// A runner of 0 takes the piece off and puts it back in storage.
std::string Equip(int64_t piece, int64_t runner) {
    return "runnerEquip.php?id=" + Id(piece) + "&runner=" + Id(runner);
}

// Writes the piece straight to the database, past the crafting cost and the storage limit, so a
// test can start from states the scripts would refuse to create. Runner 0 means in storage, last
// is when it was last put on, and owner 0 stands for the yard's own player.
int64_t AddPiece(Yard& y, int64_t seed, int32_t slot, int64_t runner = 0, int64_t last = 0,
                 int64_t owner = 0) {
    int64_t id = 0;
    y.Write([&](StorageTransaction& tx) {
        id = tx.InsertEquipment({0, owner ? owner : y.uid, seed, slot, runner, last});
    });
    return id;
}

void GrowStorageTo(Yard& y, int32_t size) {
    y.Write([&](StorageTransaction& tx) {
        // GrowStorage is given the size it grows from and adds one cell at a time. Storage that
        // already has the wanted size or more is left alone.
        for (int32_t s = tx.StorageSize(y.uid); s < size; ++s) {
            ASSERT_TRUE(tx.GrowStorage(y.uid, s));
        }
    });
}

void SetMaterials(Yard& y, int64_t quantity) {
    const int64_t stack = y.ItemOf(kMaterials);
    y.Write([&](StorageTransaction& tx) {
        // ItemOf gives 0 when the player has no such stack; then there is no row to change and a
        // new one is inserted.
        if (stack) {
            tx.SetItemQuantity(stack, quantity);
        } else {
            tx.InsertItem({0, y.uid, kMaterials, quantity});
        }
    });
}

TEST(CraftingOdds, RollsMapToRarities) {
    // Both ends of each band. Rolls 0 to 54 are 55 of 100, 55 to 81 are 27, 82 to 93 are 12, 94 to
    // 98 are 5, and 99 stands alone, which gives the percentages used in the next test.
    const std::array<std::pair<uint32_t, int32_t>, 9> rows = {
        {{0, 1}, {54, 1}, {55, 2}, {81, 2}, {82, 3}, {93, 3}, {94, 4}, {98, 4}, {99, 5}}};
    for (const auto& [roll, rarity] : rows) {
        EXPECT_EQ(CraftingOdds::RarityOf(roll), rarity) << roll;
    }
    // The full seed puts the rarity in front of the eight-digit seed: 4 * 100,000,000 +
    // 12,345,678.
    EXPECT_EQ((CraftedSeed{4, 12'345'678}.Full()), 412'345'678);
}

// Chi-square against the odds (4 degrees of freedom, 1 % critical value 13.28) and of the seeds
// over ten equal bands (9 degrees, 21.67).
TEST(CraftingOdds, HundredThousandSeededCraftsMatchTheOdds) {
    RandomSource random(kSeed);
    constexpr int kCrafts = 100'000;
    // Common, uncommon, rare, epic, legendary, in percent.
    constexpr std::array<double, 5> kOdds = {55, 27, 12, 5, 1};
    std::array<int, 5> rarities{};
    std::array<int, 10> bands{};
    for (int i = 0; i < kCrafts; ++i) {
        const CraftedSeed drawn = CraftingOdds::Draw(random);
        // These checks must stop the test rather than just record a failure, because the values
        // become array indexes right after.
        ASSERT_GE(drawn.rarity, 1);
        ASSERT_LE(drawn.rarity, 5);
        ASSERT_GE(drawn.seed, 0);
        ASSERT_LT(drawn.seed, CraftingOdds::kSeedRange);
        ++rarities[static_cast<size_t>(drawn.rarity - 1)];
        ++bands[static_cast<size_t>(drawn.seed / (CraftingOdds::kSeedRange / 10))];
    }
    double chi = 0;
    for (size_t r = 0; r < 5; ++r) {
        // Of 100,000 crafts 55,000 should be common and 1,000 legendary. The squared miss is
        // divided by the expected count, so 100 legendaries too many add 10 to the sum, while 100
        // commons too many add only about 0.18.
        const double expected = kCrafts * kOdds[r] / 100.0;
        chi += (rarities[r] - expected) * (rarities[r] - expected) / expected;
    }
    EXPECT_LT(chi, 13.28) << rarities[0] << " " << rarities[1] << " " << rarities[2] << " "
                          << rarities[3] << " " << rarities[4];
    double seedChi = 0;
    for (const int n : bands) {
        // Each band should hold 10,000 seeds; one that is off by 100 adds 1.
        seedChi += (n - kCrafts / 10.0) * (n - kCrafts / 10.0) / (kCrafts / 10.0);
    }
    EXPECT_LT(seedChi, 21.67);
}

// A new player's way through: craft a collar, wear it, wait out the hour, take it off, recycle
// it, expand the storage; every reply agrees with what getKennels then says.
TEST(EquipmentScripts, ANewPlayerCraftsWearsRecyclesAndExpands) {
    Yard y(Seeded(kSeed));
    // Runs in step with the server's own source, so the coming craft is known before it is
    // requested.
    RandomSource mirror(kSeed);
    JSONObject kennels = y.Post("getKennels.php");
    EXPECT_EQ(json::GetInt(kennels, "storage"), 5);
    EXPECT_EQ(Materials(kennels), 20);
    EXPECT_TRUE(kennels["equipment"].empty());

    const CraftedSeed expected = CraftingOdds::Draw(mirror);
    // Built from the full seed alone, as the client would do it. The piece is needed before the
    // craft because the hound below is made to fit its requirement.
    const ItemData client = ItemData::CreateEquipment(0, expected.Full(), 3, 0, 0);
    const int32_t gender = client.req == 1 ? 1 : 2;
    // 26 kg is light, 34 kg heavy and 30 kg middleweight. A piece with requirement 5, for example,
    // gets a female hound of 34 kg, and a piece without a requirement accepts whatever comes out.
    const int32_t weight = client.req == 3 ? 26 : client.req == 5 ? 34 : 30;
    const int64_t hound = y.AddHound({}, 0, Attrs(gender, weight));

    const JSONObject craft = y.Post("craftItem.php?slot=3");
    ASSERT_TRUE(craft.contains("success")) << craft.dump();
    for (const char* key : {"success", "ie", "s", "slot"}) {
        EXPECT_TRUE(craft[key].is_number_integer()) << key;
    }
    EXPECT_EQ(json::GetInt(craft, "s"), expected.Full());
    EXPECT_EQ(json::GetInt(craft, "slot"), 3);
    const int64_t ie = json::GetInt64(craft, "ie");
    kennels = y.Post("getKennels.php");
    // A craft costs 10 of the 20 materials a new player starts with.
    EXPECT_EQ(Materials(kennels), 10);
    ASSERT_EQ(kennels["equipment"].size(), 1u);
    const JSONObject stored = {
        {"ie", ie}, {"s", expected.Full()}, {"slot", 3}, {"rid", 0}, {"last", 0}};
    EXPECT_EQ(kennels["equipment"][0], stored);

    const int64_t equippedAt = y.f.Clock().Now();
    const JSONObject worn = y.Post(Equip(ie, hound));
    ASSERT_TRUE(worn.contains("success")) << Messages(worn);
    EXPECT_EQ(json::GetInt64(worn, "id"), ie);
    EXPECT_EQ(json::GetInt64(worn, "rid"), hound);
    EXPECT_EQ(json::GetInt64(worn, "last"), equippedAt);
    EXPECT_FALSE(worn.contains("itemSwap"));
    kennels = y.Post("getKennels.php");
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "rid"), hound);
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "last"), equippedAt);

    // A piece is locked for an hour after it is put on. Ten minutes in, 50 are left; another 50
    // bring it to exactly 60, and at that second it may already be moved.
    y.f.Clock().Advance(10 * 60);
    const JSONObject early = y.Post(Equip(ie, 0));
    EXPECT_FALSE(early.contains("success"));
    EXPECT_EQ(Messages(early), client.itemName + " can be moved again in 50 minutes.\n");
    y.f.Clock().Advance(50 * 60);
    const JSONObject off = y.Post(Equip(ie, 0));
    ASSERT_TRUE(off.contains("success")) << Messages(off);
    EXPECT_EQ(json::GetInt64(off, "rid"), 0);
    EXPECT_FALSE(off.contains("last"));

    const JSONObject recycled = y.Post("destroyItem.php?id=" + Id(ie));
    ASSERT_TRUE(recycled.contains("success")) << Messages(recycled);
    // The success value of a recycling is the number of materials given back, which equals the
    // rarity: 1 for a common piece, 5 for a legendary one.
    EXPECT_EQ(json::GetInt(recycled, "success"), expected.rarity);
    kennels = y.Post("getKennels.php");
    EXPECT_EQ(Materials(kennels), 10 + expected.rarity);
    EXPECT_TRUE(kennels["equipment"].empty());

    const JSONObject grown = y.Post("buyStorage.php?tokens=1");
    ASSERT_TRUE(grown.contains("success")) << Messages(grown);
    EXPECT_EQ(json::GetInt(grown, "storage"), 6);
    // A cell costs 5 tokens, so the player had 10 before.
    EXPECT_EQ(json::GetInt(grown, "tokens"), 5);
    EXPECT_EQ(json::GetInt(y.Post("getKennels.php"), "storage"), 6);
}

// Every piece the server crafts is the piece the client generates from "s": the server refuses
// and accepts exactly the hounds the client's requirement names, and its chat records carry it.
TEST(EquipmentScripts, CraftedSeedsGiveTheSamePieceOnClientAndServer) {
    constexpr int kCrafts = 60;
    // A source seed whose crafts name every requirement.
    uint64_t craftSeed = 1;
    // Tries source seeds from 1 upward and replays the 60 draws for each until requirements 1 to 5
    // have all come up. The probe reads every piece as slot 1, whereas the crafts below change
    // slots, so the counts at the end check the result again.
    for (;; ++craftSeed) {
        RandomSource probe(craftSeed);
        std::array<bool, 6> reqs{};
        for (int n = 0; n < kCrafts; ++n) {
            reqs[static_cast<size_t>(
                ItemData::EquipmentPiece(CraftingOdds::Draw(probe).Full(), 1).req)] = true;
        }
        if (reqs[1] && reqs[2] && reqs[3] && reqs[4] && reqs[5]) {
            break;
        }
    }
    Yard y(Seeded(craftSeed));
    RandomSource mirror(craftSeed);
    // Sixty crafts cost 600 materials, so 1000 last to the end even without what recycling
    // returns.
    GrowStorageTo(y, 50);
    SetMaterials(y, 1000);
    // Both genders and the weight classes at their edges.
    const std::array<std::pair<int32_t, int32_t>, 4> kinds = {{{1, 27}, {1, 28}, {2, 32}, {2, 33}}};
    std::vector<int64_t> hounds;
    for (const auto& [gender, weight] : kinds) {
        hounds.push_back(y.AddHound({}, 0, Attrs(gender, weight)));
    }
    std::vector<std::pair<int64_t, int32_t>> announced;
    std::array<int, 6> reqsSeen{};
    for (int n = 0; n < kCrafts; ++n) {
        const int32_t slot = n % 3 + 1;
        // Exactly one draw per craft; an extra or a missing one would shift every later
        // expectation.
        const CraftedSeed expected = CraftingOdds::Draw(mirror);
        const JSONObject craft = y.Post("craftItem.php?slot=" + std::to_string(slot));
        ASSERT_EQ(json::GetInt(craft, "s"), expected.Full()) << craft.dump();
        const int64_t ie = json::GetInt64(craft, "ie");
        const ItemData client = ItemData::CreateEquipment(static_cast<int32_t>(ie),
                                                          json::GetInt(craft, "s"), slot, 0, 0);
        EXPECT_EQ(client.rarity, expected.rarity);
        ++reqsSeen[static_cast<size_t>(client.req)];
        // Only rare pieces and better are recorded for the chat, so these are the ones expected
        // from TakeCrafting at the end.
        if (client.rarity >= 3) {
            announced.emplace_back(ie, expected.Full());
        }
        for (size_t h = 0; h < hounds.size(); ++h) {
            const JSONObject reply = y.Post(Equip(ie, hounds[h]));
            const bool meets = Meets(client.req, kinds[h].first, kinds[h].second);
            ASSERT_EQ(reply.contains("success"), meets)
                << "req " << client.req << " hound " << h << ": " << Messages(reply);
            if (meets) {
                // The piece must be off this hound before the next one can try it. Waiting the
                // hour first lets it come off, and since taking it off starts no new lock, the
                // next hound can wear it at once.
                y.f.Clock().Advance(kHour);
                ASSERT_TRUE(y.Post(Equip(ie, 0)).contains("success"));
            } else {
                EXPECT_NE(Messages(reply).find(client.itemName + " can only be worn by"),
                          std::string::npos)
                    << Messages(reply);
            }
        }
        // Recycling in every round leaves the storage empty for the next craft. It also means that
        // the chat records checked below must outlast the pieces they name.
        const JSONObject recycled = y.Post("destroyItem.php?id=" + Id(ie));
        EXPECT_EQ(json::GetInt(recycled, "success"), client.rarity) << Messages(recycled);
    }
    for (int req = 1; req <= 5; ++req) {
        EXPECT_GT(reqsSeen[static_cast<size_t>(req)], 0) << "no piece with requirement " << req;
    }
    // Rare and better crafts wait for the chat, one line each, in order.
    y.Write([&](StorageTransaction& tx) {
        for (const auto& [ie, s] : announced) {
            // Each call hands out one record and removes it, oldest first, so the loop sees the
            // crafts in the order they were made and the call after it finds nothing.
            const auto taken = tx.TakeCrafting(y.uid, y.f.Clock().Now());
            ASSERT_TRUE(taken);
            EXPECT_EQ(taken->pieceId, ie);
            EXPECT_EQ(taken->seed, s);
        }
        EXPECT_FALSE(tx.TakeCrafting(y.uid, y.f.Clock().Now()));
    });
}

TEST(EquipmentScripts, ASwapSendsTheWornPieceBackToStorage) {
    Yard y;
    const int64_t now = y.f.Clock().Now();
    const int64_t hound = y.AddHound();
    // Both worn pieces were put on two hours ago, so the one-hour lock cannot stop the swap.
    const int64_t blanket = AddPiece(y, 100'000'001, 1, hound, now - 2 * kHour);
    const int64_t old = AddPiece(y, 200'000'002, 3, hound, now - 2 * kHour);
    const int64_t fresh = AddPiece(y, 100'000'003, 3);
    const JSONObject reply = y.Post(Equip(fresh, hound));
    ASSERT_TRUE(reply.contains("success")) << Messages(reply);
    EXPECT_EQ(json::GetInt64(reply, "itemSwap"), old);
    auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
    EXPECT_EQ(tx->FindEquipment(old)->runnerId, 0);
    // The piece sent back keeps its old time; only the piece put on gets the current one.
    EXPECT_EQ(tx->FindEquipment(old)->lastEquip, now - 2 * kHour);
    EXPECT_EQ(tx->FindEquipment(fresh)->runnerId, hound);
    EXPECT_EQ(tx->FindEquipment(fresh)->lastEquip, now);
    // The blanket is in slot 1 and the swap concerns slot 3, so it stays on the hound.
    EXPECT_EQ(tx->FindEquipment(blanket)->runnerId, hound);
}

// Cash buys cells up to 15 at the price table's rates (the first for 25,000), tokens up to 50.
TEST(EquipmentScripts, StorageGrowsForCashToFifteenAndForTokensToFifty) {
    Yard y;
    // Exactly the price of the first cell, which shows that having just enough will do and leaves
    // 0.
    y.SetCash(25'000);
    JSONObject reply = y.Post("buyStorage.php");
    ASSERT_TRUE(reply.contains("success")) << Messages(reply);
    EXPECT_EQ(json::GetString(reply, "cash"), "0");
    EXPECT_EQ(json::GetInt(reply, "storage"), 6);
    int64_t cash = 10'000'000;
    y.SetCash(cash);
    for (int32_t size = 6; size < 15; ++size) {
        reply = y.Post("buyStorage.php");
        ASSERT_TRUE(reply.contains("success")) << size << Messages(reply);
        // The price table is indexed by the size before the purchase: entry 6 is what the step
        // from 6 to 7 cells costs.
        cash -= ItemData::storageCosts[static_cast<size_t>(size)];
        EXPECT_EQ(json::GetString(reply, "cash"), std::to_string(cash));
        EXPECT_EQ(json::GetInt(reply, "storage"), size + 1);
    }
    EXPECT_FALSE(y.Post("buyStorage.php").contains("success"));
    y.Write([&](StorageTransaction& tx) {
        PlayerRecord p = *tx.FindPlayer(y.uid);
        p.tokens = 200;
        tx.UpdatePlayer(p);
    });
    for (int32_t size = 15; size < 50; ++size) {
        reply = y.Post("buyStorage.php?tokens=1");
        ASSERT_TRUE(reply.contains("success")) << size << Messages(reply);
        // Size is the value before the purchase: at 15 the first 5 tokens go and 195 remain, and
        // at 49 the last purchase leaves 25 of the 200.
        EXPECT_EQ(json::GetInt(reply, "tokens"), 200 - 5 * (size - 14));
        EXPECT_EQ(json::GetInt(reply, "storage"), size + 1);
    }
    // Buying with tokens must leave the cash as the last cash purchase left it.
    EXPECT_EQ(y.Player().cash, cash);
    EXPECT_EQ(json::GetInt(y.Post("getKennels.php"), "storage"), 50);
}

TEST(EquipmentScripts, RefusalsChangeNothing) {
    Yard y;
    const int64_t now = y.f.Clock().Now();
    const std::string other = y.f.NewGuest();
    const int64_t otherUid =
        json::GetInt64(y.f.Post(ServerFixture::WithEnvelope("login-token.php", other)).json, "uid");
    // At 30 kg this male meets requirements 1 and 4 and fails 2, 3 and 5. The light and the heavy
    // female supply the refusals he cannot: both fail 4, from below and from above.
    const int64_t male = y.AddHound({}, 0, Attrs(1, 30));
    const int64_t light = y.AddHound({}, 0, Attrs(2, 26));
    const int64_t heavy = y.AddHound({}, 0, Attrs(2, 34));
    const int64_t wearer = y.AddHound();
    const int64_t unborn = y.AddHound([&](RunnerRecord& r) { r.bornAt = now + 5 * kHour; });
    const int64_t freed = y.AddHound([](RunnerRecord& r) { r.alive = 2; });
    const int64_t theirs = y.AddHound({}, otherUid);
    const int64_t spare = AddPiece(y, 100'000'001, 3);
    // Worn since ten minutes ago; and one back in storage from a hound set free ten minutes
    // after it was put on.
    const int64_t worn = AddPiece(y, 100'000'002, 1, male, now - 600);
    // This collar holds the wearer's slot 3 while it is locked, so the spare collar cannot be
    // swapped in.
    const int64_t lockedCollar = AddPiece(y, 200'000'003, 3, wearer, now - 600);
    const int64_t returned = AddPiece(y, 100'000'004, 2, 0, now - 600);
    const int64_t theirPiece = AddPiece(y, 100'000'005, 3, 0, 0, otherUid);
    // Indexed by requirement, so entry 0 is not used.
    std::array<int64_t, 6> needs{};
    for (int32_t req = 1; req <= 5; ++req) {
        needs[static_cast<size_t>(req)] = AddPiece(y, SeedWithReq(req), 3);
    }
    auto name = [](int64_t seed, int32_t slot) {
        ItemData piece = ItemData::EquipmentPiece(static_cast<int32_t>(seed), slot);
        return piece.GetItemProcName();
    };
    // One request that must be refused. The message need only occur somewhere in the reply, and
    // setup, where given, runs just before the request.
    struct Row {
        std::string script;
        std::string message;
        std::function<void()> setup = {};
    };
    // The rows run in order on one yard and the effects of a setup last, so later rows rely on the
    // cash, tokens, materials and storage left by earlier ones. Moving a row can change which
    // refusal it meets.
    const std::string craft = "craftItem.php?slot=";
    const std::string destroy = "destroyItem.php?id=";
    const std::string notStored = "That equipment could not be found in your storage.";
    const std::string noHound = "That hound could not be found in your kennels.";
    const std::string choose = "Choose a blanket, goggles or a collar to craft.";
    const std::string tooFew = "You need 10 Crafting Materials to craft a piece of equipment.";
    const std::string full = "Your equipment storage cannot grow beyond 50.";
    const std::vector<Row> rows = {
        {craft + "0", choose},
        {craft + "4", choose},
        {craft + "abc", choose},
        {"craftItem.php", choose},
        {craft + "1", "Your equipment storage is full."},  // 10 pieces, one of them worn, in 5
        {"buyStorage.php", "You need <sprite=0>25,000 to expand your storage.",
         [&] { y.SetCash(24'999); }},
        {"buyStorage.php?tokens=2", "Pay for storage with cash or with tokens."},
        {"buyStorage.php?tokens=yes", "Pay for storage with cash or with tokens."},
        {"buyStorage.php?tokens=1", "You need 5 <sprite=1> to expand your storage.",
         [&] {
             y.Write([&](StorageTransaction& tx) {
                 PlayerRecord p = *tx.FindPlayer(y.uid);
                 // One token short of the price of 5.
                 p.tokens = 4;
                 tx.UpdatePlayer(p);
             });
         }},
        {"buyStorage.php", "Storage this large can only be expanded with tokens.",
         [&] {
             // Fifteen cells is where cash stops being accepted, and the large sum makes sure that
             // the refusal is about the size and not the price. The added room also lets the craft
             // rows below get past the full-storage refusal.
             GrowStorageTo(y, 15);
             y.SetCash(10'000'000);
         }},
        {craft + "2", tooFew, [&] { SetMaterials(y, 9); }},
        {craft + "2", tooFew, [&] { SetMaterials(y, 0); }},
        {"buyStorage.php", full, [&] { GrowStorageTo(y, 50); }},
        {"buyStorage.php?tokens=1", full,
         [&] {
             y.Write([&](StorageTransaction& tx) {
                 PlayerRecord p = *tx.FindPlayer(y.uid);
                 // Plenty of tokens, so only the limit of 50 cells can be the reason for the
                 // refusal.
                 p.tokens = 100;
                 tx.UpdatePlayer(p);
             });
         }},
        {"runnerEquip.php?id=abc&runner=" + Id(male), notStored},
        {"runnerEquip.php?runner=" + Id(male), notStored},
        {Equip(999999, male), notStored},
        {Equip(theirPiece, light), notStored},
        {Equip(spare, theirs), noHound},
        {"runnerEquip.php?id=" + Id(spare) + "&runner=abc", noHound},
        {"runnerEquip.php?id=" + Id(spare), noHound},
        {Equip(spare, 999999), noHound},
        {Equip(spare, freed), noHound},
        {Equip(spare, unborn), "Your new puppy will arrive in 5 hours."},
        {Equip(worn, light), name(100'000'002, 1) + " is worn already. Take it off first."},
        {Equip(spare, 0), name(100'000'001, 3) + " is already in your storage."},
        {Equip(worn, 0), name(100'000'002, 1) + " can be moved again in 50 minutes."},
        {Equip(returned, male), name(100'000'004, 2) + " can be moved again in 50 minutes."},
        {Equip(spare, wearer),
         "The " + name(200'000'003, 3) + " it wears can be moved again in 50 minutes."},
        {Equip(needs[1], light), "can only be worn by a male hound."},
        {Equip(needs[2], male), "can only be worn by a female hound."},
        {Equip(needs[3], male), "can only be worn by a light hound (under 28 kg)."},
        {Equip(needs[4], heavy), "can only be worn by a middleweight hound (28 to 32 kg)."},
        {Equip(needs[4], light), "can only be worn by a middleweight hound (28 to 32 kg)."},
        {Equip(needs[5], male), "can only be worn by a heavy hound (over 32 kg)."},
        {destroy + Id(worn), "You cannot recycle equipped items."},
        {destroy + Id(lockedCollar), "You cannot recycle equipped items."},
        {destroy + Id(theirPiece), notStored},
        {destroy + "abc", notStored},
        {destroy + "-1", notStored},
        {"destroyItem.php", notStored},
    };
    for (const Row& row : rows) {
        if (row.setup) {
            row.setup();
        }
        // Taken after the setup, so that only changes made by the request itself would show as a
        // difference.
        const std::string before = y.Snapshot();
        const JSONObject reply = y.Post(row.script);
        EXPECT_EQ(y.Snapshot(), before) << row.script;
        EXPECT_FALSE(reply.contains("success")) << row.script << " " << reply.dump();
        EXPECT_NE(Messages(reply).find(row.message), std::string::npos)
            << row.script << ": " << Messages(reply);
    }
}

// Requests for the same materials or the same piece from parallel connections.
TEST(EquipmentScripts, RacingRequestsMoveEachPieceOnce) {
    // Which of two parallel requests gets in first can differ from run to run, so each race is
    // repeated, with a new yard every time.
    for (int round = 0; round < 3; ++round) {
        {
            Yard y;
            // Enough for one craft only, so whichever request comes second must be refused.
            SetMaterials(y, 10);
            EXPECT_EQ(Successes(AllAtOnce(y, {"craftItem.php?slot=1", "craftItem.php?slot=2"})), 1);
            auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
            EXPECT_EQ(tx->EquipmentOf(y.uid).size(), 1u);
            // Spending the last materials leaves no stack behind, which ItemOf reports as 0.
            EXPECT_EQ(y.ItemOf(kMaterials), 0);
        }
        {
            Yard y;
            const int64_t piece = AddPiece(y, 400'000'000, 2);
            const std::string recycle = "destroyItem.php?id=" + Id(piece);
            EXPECT_EQ(Successes(AllAtOnce(y, {recycle, recycle})), 1);
            // The piece is epic and returns 4 on top of the first 20; paying out twice would give
            // 28.
            EXPECT_EQ(Materials(y.Post("getKennels.php")), 24);
        }
        {
            Yard y;
            const int64_t hound = y.AddHound();
            const int64_t piece = AddPiece(y, 200'000'000, 2);
            const auto replies =
                AllAtOnce(y, {Equip(piece, hound), "destroyItem.php?id=" + Id(piece)});
            // Either order leaves one winner: a worn piece cannot be recycled, and a recycled one
            // can no longer be found to put on.
            ASSERT_EQ(Successes(replies), 1);
            const JSONObject kennels = y.Post("getKennels.php");
            if (replies[0].contains("success")) {
                ASSERT_EQ(kennels["equipment"].size(), 1u);
                EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "rid"), hound);
                // Equipping won, so the piece still exists and no materials were paid out. In the
                // other branch the uncommon piece is gone and has returned 2, which makes 22.
                EXPECT_EQ(Materials(kennels), 20);
            } else {
                EXPECT_TRUE(kennels["equipment"].empty());
                EXPECT_EQ(Materials(kennels), 22);
            }
        }
    }
}

}  // namespace
}  // namespace mw::server
