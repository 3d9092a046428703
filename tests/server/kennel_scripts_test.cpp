// The kennel, hound and market scripts against the in-process server on a manual clock.
#include <gtest/gtest.h>

#include <functional>

#include "race/ItemData.h"
#include "server/MarketDraw.h"
#include "tests/server/KennelYard.h"
#include "tests/server/ServerFixture.h"

namespace mw::server {
namespace {

using testing::AllAtOnce;
using testing::DogOf;
using testing::kHour;
using testing::Messages;
using testing::ServerFixture;
using testing::Successes;
using testing::Yard;

// The offer a player would tap: the cheapest of a gender in the list served.
int64_t Cheapest(const JSONObject& market, int32_t gender) {
    int64_t choice = -1;
    for (size_t i = 0; i < market["mr"].size(); ++i) {
        const auto& offer = market["mr"][i];
        if (json::GetInt(offer, "gender") == gender &&
            (choice < 0 || json::GetInt64(offer, "cost") <
                               json::GetInt64(market["mr"][static_cast<size_t>(choice)], "cost"))) {
            choice = static_cast<int64_t>(i);
        }
    }
    return choice;
}

// A new player's first day: the market, the first hound, food, a toy, a kennel, a day later.
TEST(KennelScripts, ANewPlayersFirstHoundAndDay) {
    Yard y;
    // Ten minutes into a fresh market period. The refresh time can then be given exactly, and the
    // list won't change between looking and buying.
    y.f.Clock().Set(MarketDraw::PeriodEnd(MarketDraw::PeriodOf(y.f.Clock().Now())) + 600);
    const int64_t start = y.f.Clock().Now();
    JSONObject kennels = y.Post("getKennels.php");
    EXPECT_EQ(json::GetInt(kennels, "kennels"), 2);
    EXPECT_EQ(json::GetInt(kennels, "storage"), 5);
    // The key is sent until the player gets a first hound. After that it is missing, not 0, as
    // checked after the purchase.
    EXPECT_EQ(json::GetInt(kennels, "tutorial"), 1);

    const JSONObject market = y.Post("getMarket.php");
    EXPECT_EQ(json::GetInt64(market, "market_refresh"), start - 600 + 2 * kHour);
    ASSERT_EQ(market["mr"].size(), 5u) << market.dump();
    for (const auto& offer : market["mr"]) {
        for (const char* key :
             {"name", "description", "cost", "breeder", "color1", "color2", "color3", "gender"}) {
            EXPECT_TRUE(offer.contains(key)) << key;
        }
    }
    const int64_t choice = Cheapest(market, 2);
    ASSERT_GE(choice, 0);
    const JSONObject& offer = market["mr"][static_cast<size_t>(choice)];
    const JSONObject bought = y.Post("buyMarketRunner.php?choice=" + std::to_string(choice));
    ASSERT_TRUE(bought.contains("success")) << bought.dump();
    // A new player starts with 1000.
    EXPECT_EQ(json::GetInt64(bought, "cash"), 1000 - json::GetInt64(offer, "cost"));
    // On a purchase "success" carries the new hound's id, which the later requests need.
    const int64_t id = json::GetInt64(bought, "success");

    kennels = y.Post("getKennels.php");
    EXPECT_FALSE(kennels.contains("tutorial"));
    JSONObject dog = DogOf(kennels, id);
    for (const char* key : {"name", "gender", "color1", "color2", "color3", "breeder"}) {
        EXPECT_EQ(dog[key], offer[key]) << key;
    }
    EXPECT_EQ(json::GetInt(dog, "age"), 1);
    EXPECT_EQ(json::GetInt(dog, "grade"), 6);
    EXPECT_EQ(json::GetInt(dog, "alive"), 1);
    EXPECT_EQ(json::GetInt(dog, "health"), 70);
    EXPECT_GT(json::GetInt(dog, "strength"), 0);
    // Both timers have already run out, so the hound can be fed and played with straight away.
    EXPECT_LE(json::GetInt64(dog, "hungry"), start);
    EXPECT_LE(json::GetInt64(dog, "playtime"), start);

    const int64_t kibble = y.ItemOf(2);
    const std::string feed =
        "runnerFeed.php?id=" + std::to_string(kibble) + "&runner=" + std::to_string(id);
    const JSONObject fed = y.Post(feed);
    ASSERT_TRUE(fed.contains("success")) << fed.dump();
    EXPECT_EQ(json::GetInt(fed, "hgain"), 15);
    EXPECT_EQ(json::GetInt64(fed, "item"), kibble);
    // From 70, the health of a bought hound, plus the 15 of this food.
    EXPECT_EQ(json::GetInt(fed["dog"], "health"), 85);
    EXPECT_EQ(json::GetInt64(fed["dog"], "hungry"), start + 4 * kHour);
    y.f.Clock().Advance(60);
    const JSONObject again = y.Post(feed);
    EXPECT_FALSE(again.contains("success"));
    // After a minute 3 hours and 59 minutes remain, and the message rounds down to whole hours.
    EXPECT_EQ(Messages(again), "Your dog can be fed in 3 hours.\n");

    const JSONObject played = y.Post("runnerPlay.php?id=" + std::to_string(y.ItemOf(7)) +
                                     "&runner=" + std::to_string(id));
    ASSERT_TRUE(played.contains("success")) << played.dump();
    // The hound came with 60 and the toy adds 12.
    EXPECT_EQ(json::GetInt(played["dog"], "happiness"), 72);
    EXPECT_EQ(json::GetInt(played, "hgain"), 12);

    y.SetCash(5500);
    // The first call only names the price and takes no money. The confirming call relies on that
    // quote.
    const JSONObject quote = y.Post("buyKennel.php");
    EXPECT_EQ(json::GetInt64(quote, "quote"), 5000);
    const JSONObject kennel = y.Post("buyKennel.php?confirm=1");
    EXPECT_TRUE(kennel.contains("success")) << kennel.dump();
    EXPECT_EQ(json::GetInt64(kennel, "cash"), 500);

    // The feeding at the start and the play a minute later set when each decay begins, so the two
    // values below are counted from different times.
    y.f.Clock().Set(start + 26 * kHour);
    kennels = y.Post("getKennels.php");
    EXPECT_EQ(kennels, [&] {
        JSONObject second = y.Post("getKennels.php");
        // Only the time of the answer may differ, so it is copied over before comparing.
        second["time"] = kennels["time"];
        return second;
    }()) << "reading twice changes nothing";
    EXPECT_EQ(json::GetInt(kennels, "kennels"), 3);
    dog = DogOf(kennels, id);
    EXPECT_EQ(json::GetInt(dog, "age"), 2);
    // The hound was hungry from hour 4, and the 22 hours since then cost one point for each two.
    EXPECT_EQ(json::GetInt(dog, "health"), 85 - 11);     // hungry again from hour 4
    // From 2 h 1 min to 26 h is one minute short of 24 hours. That makes 11 full steps, with the
    // twelfth due a minute later.
    EXPECT_EQ(json::GetInt(dog, "happiness"), 72 - 11);  // bored again from 2 h 1 min
    EXPECT_EQ(json::GetInt(dog, "fatigue"), 100);
    std::vector<std::pair<int, int>> items;
    for (const auto& item : kennels["items"]) {
        items.emplace_back(json::GetInt(item, "i"), json::GetInt(item, "q"));
    }
    // One portion of item 2 and one use of item 7 are gone. The refused second feeding took
    // nothing.
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{2, 2}, {4, 2}, {7, 19}, {14, 20}}));
}

TEST(KennelScripts, FoodAndToysDoWhatTheyPromise) {
    struct Row {
        int32_t item;
        bool toy;
        int32_t health, happiness, energy, weight;
    };
    // From health 50, happiness 50, energy 30, weight 30 (35 for the chow, 25 for the mince).
    const Row rows[] = {
        {1, false, 60, 50, 30, 36}, {2, false, 65, 50, 30, 30}, {3, false, 60, 50, 30, 24},
        {4, false, 52, 62, 30, 30}, {5, false, 54, 68, 30, 30}, {6, false, 55, 68, 90, 30},
        {7, true, 50, 62, 30, 30},  {8, true, 50, 68, 30, 30},  {9, true, 50, 74, 30, 30},
        {10, true, 50, 80, 30, 30},
    };
    Yard y;
    for (const Row& row : rows) {
        // Items 1 and 3 change the weight, and these hounds start one short of the 36 and 24
        // expected. The others start at 30 and must stay there.
        const int32_t startWeight = row.item == 1 ? 35 : (row.item == 3 ? 25 : 30);
        // Each row gets its own hound, because a meal or a game starts a timer that would refuse
        // the next one. The owner 0 stands for the yard's own player.
        const int64_t hound = y.AddHound({}, 0,
                                         R"({"gender":1,"color1":1,"color2":2,"color3":3,)"
                                         R"("recovery":20,"weight":)" +
                                             std::to_string(startWeight) + "}");
        // A toy starts with 20 uses and food with a single portion, so one table covers both using
        // a row down and using it up.
        const int64_t item = y.AddItem(row.item, row.toy ? 20 : 1);
        const JSONObject reply =
            y.Post(std::string(row.toy ? "runnerPlay.php" : "runnerFeed.php") +
                   "?id=" + std::to_string(item) + "&runner=" + std::to_string(hound));
        ASSERT_TRUE(reply.contains("success")) << row.item << reply.dump();
        const JSONObject& dog = reply["dog"];
        EXPECT_EQ(json::GetInt(dog, "health"), row.health) << row.item;
        EXPECT_EQ(json::GetInt(dog, "happiness"), row.happiness) << row.item;
        EXPECT_EQ(json::GetInt(dog, "fatigue"), row.energy) << row.item;
        EXPECT_EQ(json::GetInt(dog, "weight"), row.weight) << row.item;
        // The gain reported follows the script and not the item: item 4 adds 12 happiness and 2
        // health, and as food it reports 2.
        EXPECT_EQ(json::GetInt(reply, "hgain"), row.toy ? row.happiness - 50 : row.health - 50);
        const int64_t now = y.f.Clock().Now();
        // A game blocks the next one for two hours, a meal for four.
        EXPECT_EQ(json::GetInt64(dog, row.toy ? "playtime" : "hungry"),
                  now + (row.toy ? 2 : 4) * kHour);
        // A toy keeps its row with one use less; a last food or use takes the row away.
        auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
        const auto left = tx->FindItem(item);
        // No row counts as 0 here, which is what the last portion should leave.
        EXPECT_EQ(left ? left->quantity : 0, row.toy ? 19 : 0) << row.item;
    }
}

TEST(KennelScripts, HealthBonusGrowsFoodGainsUpToAHundred) {
    // A piece whose only bonus is Health, found among the rare collars.
    int64_t seed = 0;
    int32_t percent = 0;
    // Pieces are derived from their seed, so a suitable one can be searched for instead of being
    // written down. The loop ends at the first hit.
    for (int32_t s = 1; s < 5000 && seed == 0; ++s) {
        const ItemData piece = ItemData::CreateEquipment(0, 100'000'000 + s, 3, 0, 0);
        // Exactly one bonus is asked for, so that no other can affect the result.
        if (piece.bonuses.size() == 1 && piece.bonuses[0].statType == 9) {
            seed = 100'000'000 + s;
            percent = piece.bonuses[0].amount;
        }
    }
    ASSERT_GT(seed, 0);
    Yard y;
    // From 50 the full gain fits. From 95 even the plain 15 would pass 100, so the cap is what
    // gets tested.
    for (const int32_t health : {50, 95}) {
        const int64_t hound = y.AddHound([&](RunnerRecord& r) { r.health = health; });
        // The same seed and the same 3 as in the search, or the piece would not have the bonus
        // found there. The hound's id makes it worn.
        y.Write([&](StorageTransaction& tx) { tx.InsertEquipment({0, y.uid, seed, 3, hound, 0}); });
        const JSONObject reply = y.Post("runnerFeed.php?id=" + std::to_string(y.AddItem(2, 1)) +
                                        "&runner=" + std::to_string(hound));
        // The percentage is applied to the food's 15 and rounded down: 10 percent would give 15 *
        // 110 / 100 = 16.
        const int32_t expected = std::min(100, health + 15 * (100 + percent) / 100);
        EXPECT_EQ(json::GetInt(reply["dog"], "health"), expected) << reply.dump();
        // The gain reported is what was really added, so at most 5 for the hound that started at
        // 95.
        EXPECT_EQ(json::GetInt(reply, "hgain"), expected - health);
    }
}

TEST(KennelScripts, StudReturnAndSetFree) {
    Yard y;
    // Male and with exactly 30 races, the least that stud allows. The prize money is the one for
    // which the fee is 4000 in the rules' own test.
    const int64_t stud = y.AddHound({}, 0,
                                    R"({"gender":1,"color1":1,"color2":2,"color3":3,)"
                                    R"("races":30,"prizemoney":12345})");
    JSONObject dog = DogOf(y.Post("getKennels.php"), stud);
    EXPECT_EQ(json::GetInt64(dog, "studPrice"), 4000);
    EXPECT_TRUE(y.Post("runnerStud.php?runner=" + std::to_string(stud)).contains("success"));
    // State 2 is away at stud, 0 is at home.
    EXPECT_EQ(y.Runner(stud).state, 2);
    const std::string back = "runnerReturn.php?id=" + std::to_string(stud);
    EXPECT_TRUE(y.Post(back).contains("success"));
    EXPECT_EQ(y.Runner(stud).state, 0);
    const std::string before = y.Snapshot();
    EXPECT_TRUE(y.Post(back).contains("success"));  // already home: nothing changes
    EXPECT_EQ(y.Snapshot(), before);

    int64_t piece = 0;
    y.Write([&](StorageTransaction& tx) {
        // The piece is worn when the hound leaves, so the test can follow what becomes of it.
        piece = tx.InsertEquipment({0, y.uid, 212345678, 2, stud, 0});
    });
    EXPECT_TRUE(y.Post("runnerSetFree.php?runner=" + std::to_string(stud)).contains("success"));
    // The record stays in storage with alive at 2. Only the list of dogs leaves it out.
    EXPECT_EQ(y.Runner(stud).alive, 2);
    const JSONObject kennels = y.Post("getKennels.php");
    EXPECT_TRUE(kennels["dogs"].empty());
    EXPECT_FALSE(kennels.contains("tutorial")) << "the player has had a hound";
    ASSERT_EQ(kennels["equipment"].size(), 1u);
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "ie"), piece);
    // The piece belongs to the player and outlives the hound's stay. An id of 0 means that no
    // hound wears it.
    EXPECT_EQ(json::GetInt64(kennels["equipment"][0], "rid"), 0);
}

TEST(KennelScripts, AnotherPlayersHoundShowsNoStatsButItsGearAndForm) {
    Yard y;
    const std::string other = y.f.NewGuest();
    // Logging in is how the test learns the uid of the second player, who must own the hound.
    const int64_t otherUid =
        json::GetInt64(y.f.Post(ServerFixture::WithEnvelope("login-token.php", other)).json, "uid");
    const int64_t hound =
        y.AddHound([](RunnerRecord& r) { r.nextTreat = 1234; }, otherUid,
                   R"({"gender":1,"color1":1,"color2":2,"color3":3,"strength":40,)"
                   R"("focus":60,"raceScore":900})");
    y.Write([&](StorageTransaction& tx) {
        // Only this piece names the hound, so only this one may show up in its slots.
        tx.InsertEquipment({0, otherUid, 212345678, 2, hound, 0});
        tx.InsertEquipment({0, otherUid, 100000005, 1, 0, 0});  // in storage, not worn
    });
    const std::string ask = "getRunner.php?id=" + std::to_string(hound);
    JSONObject dog = y.Post(ask)["dog"];
    // Stats of another player's hound are sent as 0, while the keys listed further down are left
    // out altogether. A client has to cope with both.
    EXPECT_EQ(json::GetInt(dog, "strength"), 0);
    EXPECT_EQ(json::GetInt(dog, "focus"), 0);
    EXPECT_EQ(json::GetInt64(dog, "ownerID"), otherUid);
    EXPECT_EQ(json::GetString(dog, "owner").rfind("Guest", 0), 0u);
    EXPECT_EQ(json::GetInt(dog, "slot1"), 0);
    // A slot shows the seed of the piece worn in it, or 0 when empty.
    EXPECT_EQ(json::GetInt(dog, "slot2"), 212345678);
    EXPECT_EQ(json::GetInt(dog, "slot3"), 0);
    EXPECT_EQ(json::GetInt(dog, "nextTreat"), 1234);
    for (const char* hidden :
         {"hungry", "playtime", "training", "health", "raceScore", "extStats"}) {
        EXPECT_FALSE(dog.contains(hidden)) << hidden;
    }
    // The owner sees everything.
    dog = y.f.Post(ServerFixture::WithEnvelope(ask, other)).json["dog"];
    EXPECT_EQ(json::GetInt(dog, "strength"), 40);
    EXPECT_TRUE(dog.contains("hungry"));

    // After public starts, its form.
    y.Write([&](StorageTransaction& tx) {
        // First on wet ground over 350, then third on dry ground over 600. No start was over a
        // medium distance, yet that line is still sent, with zeros.
        tx.InsertRunnerStart(hound, {1, 1, true, 350});
        tx.InsertRunnerStart(hound, {2, 3, false, 600});
    });
    EXPECT_EQ(y.Post(ask)["dog"]["extStats"], (JSONObject{{"wet", "1 1-0-0"},
                                                          {"dry", "1 0-0-1"},
                                                          {"short", "1 1-0-0"},
                                                          {"medium", "0 0-0-0"},
                                                          {"long", "1 0-0-1"}}));
}

// Each refusal answers without its marker key, with a message, and leaves the database as it was.
TEST(KennelScripts, RefusalsChangeNothing) {
    Yard y;
    const int64_t now = y.f.Clock().Now();
    const std::string other = y.f.NewGuest();
    const int64_t otherUid =
        json::GetInt64(y.f.Post(ServerFixture::WithEnvelope("login-token.php", other)).json, "uid");
    const int64_t hound = y.AddHound();
    const int64_t theirs = y.AddHound({}, otherUid);
    const int64_t away = y.AddHound([](RunnerRecord& r) { r.state = 2; });
    // Five hours ahead and with the clock standing still, so the message can name the exact
    // number.
    const int64_t unborn = y.AddHound([&](RunnerRecord& r) { r.bornAt = now + 5 * kHour; });
    const int64_t freed = y.AddHound([](RunnerRecord& r) { r.alive = 2; });
    // 90 seconds are announced as 1 minute, rounded down. The bored hound's timer works the same
    // way.
    const int64_t full = y.AddHound([&](RunnerRecord& r) { r.hungry = now + 90; });
    const int64_t bored = y.AddHound([&](RunnerRecord& r) { r.playtime = now + 90; });
    const int64_t mother = y.AddHound([&](RunnerRecord& r) {
        r.state = 3;
        // State 3 is maternity leave, and studEnd is when it is over. The 60 seconds on top vanish
        // in the rounding to 2 hours.
        r.studEnd = now + 2 * kHour + 60;
    });
    const int64_t racing = y.AddHound([](RunnerRecord& r) { r.state = 1; });
    // Male and one race short, so the number of races is the only thing in the way of stud.
    const int64_t colt =
        y.AddHound({}, 0, R"({"gender":1,"color1":1,"color2":2,"color3":3,"races":29})");
    const int64_t kibble = y.ItemOf(2);
    const int64_t lead = y.ItemOf(7);
    const int64_t bites = y.AddItem(17, 3);
    const int64_t material = y.AddItem(14, 3);
    // A row with nothing left, to tell a used-up item from one that isn't there.
    const int64_t empty = y.AddItem(2, 0);
    const int64_t theirFood = y.AddItem(2, 3, otherUid);
    auto feed = [](int64_t item, int64_t runner) {
        return "runnerFeed.php?id=" + std::to_string(item) + "&runner=" + std::to_string(runner);
    };
    auto play = [](int64_t item, int64_t runner) {
        return "runnerPlay.php?id=" + std::to_string(item) + "&runner=" + std::to_string(runner);
    };
    const std::string treat = "runnerFriendFeed.php?id=" + std::to_string(bites) + "&runner=";
    struct Row {
        std::string script;
        std::string message;
        // Empty for most rows, which the loop checks before calling it.
        std::function<void()> setup = {};
    };
    // The order matters: all rows share one yard, and its cash, kennels, clock and quotes carry
    // over. The first confirmation must come before anything has asked for a price, and the first
    // choice before a market list has been served. New rows are best added with that in mind.
    const std::vector<Row> rows = {
        {feed(kibble, theirs), "That hound could not be found in your kennels."},
        {feed(theirFood, hound), "That item could not be found."},
        {feed(kibble, 999999), "That hound could not be found in your kennels."},
        {"runnerFeed.php?id=abc&runner=" + std::to_string(hound), "That item could not be found."},
        {"runnerFeed.php?id=" + std::to_string(kibble) + "&runner=1x",
         "That hound could not be found in your kennels."},
        {feed(bites, hound), "Buddy Bites are treats for your friends' hounds."},
        {feed(material, hound), "Only food can be fed to a hound."},
        {feed(lead, hound), "Only food can be fed to a hound."},
        {play(kibble, hound), "Only a toy can be played with."},
        {feed(empty, hound), "That item is used up."},
        {feed(kibble, away), "Test Hound is away from the kennels."},
        {feed(kibble, unborn), "Your new puppy will arrive in 5 hours."},
        {feed(kibble, freed), "That hound could not be found in your kennels."},
        {feed(kibble, full), "Your dog can be fed in 1 minutes."},
        {play(lead, bored), "Your dog can play in 1 minutes."},
        {"runnerReturn.php?id=" + std::to_string(mother),
         "Your hound will return from maternity leave in 2 hours."},
        {"runnerReturn.php?id=" + std::to_string(unborn), "Your new puppy will arrive in 5 hours."},
        {"runnerReturn.php?id=" + std::to_string(racing), "is entered in a race"},
        {"runnerReturn.php?id=" + std::to_string(freed), "could not be found in your kennels."},
        {"runnerStud.php?runner=" + std::to_string(hound),
         "Only a male hound can go out for stud."},
        {"runnerStud.php?runner=" + std::to_string(colt), "it needs to race in 30 races first."},
        {"runnerStud.php?runner=" + std::to_string(theirs), "could not be found in your kennels."},
        {"runnerSetFree.php?runner=" + std::to_string(away),
         "Test Hound is away from the kennels."},
        {treat + std::to_string(hound), "Buddy Bites are treats for your friends' hounds."},
        {treat + std::to_string(theirs), "You can only give treats to your friends' hounds."},
        {"getRunner.php?id=999999", "That hound could not be found."},
        {"buyKennel.php?confirm=1", "Please ask for the price of a new kennel first."},
        {"buyKennel.php", "You need <sprite=0>5,000 for another kennel.", [&] { y.SetCash(4999); }},
        {"buyKennel.php?confirm=1", "You need <sprite=0>5,000 for another kennel.",
         [&] {
             // The quote is given while the cash is enough, then one coin goes missing. The
             // confirmation must look at the cash again and not rely on the quote.
             y.SetCash(5000);
             y.Post("buyKennel.php");
             y.SetCash(4999);
         }},
        {"buyKennel.php?confirm=1", "Please ask for the price of a new kennel first.",
         [&] {
             y.SetCash(5000);
             y.Post("buyKennel.php");
             // A quote doesn't last: 601 seconds later the cash is still there, but the price has
             // to be asked for again.
             y.f.Clock().Advance(601);
         }},
        {"buyKennel.php", "Your yard has room for no more than five kennels.",
         [&] { y.Write([&](StorageTransaction& tx) { tx.SetKennelCount(y.uid, 5); }); }},
        {"buyMarketRunner.php?choice=0", "That hound is not on the market list."},
        {"buyMarketRunner.php?choice=5", "That hound is not on the market list.",
         [&] { y.Post("getMarket.php"); }},
        {"buyMarketRunner.php?choice=-1", "That hound is not on the market list."},
        {"buyMarketRunner.php?choice=0", "You need a free kennel for a new hound.",
         [&] { y.Write([&](StorageTransaction& tx) { tx.SetKennelCount(y.uid, 6); }); }},
        {"buyMarketRunner.php?choice=0", "to buy",
         [&] {
             // Eight of the hounds above still take up a kennel, so ten leave room and only the
             // cash of 10 can be the reason for refusing.
             y.Write([&](StorageTransaction& tx) { tx.SetKennelCount(y.uid, 10); });
             y.SetCash(10);
         }},
        {"buyMarketRunner.php?choice=0", "has already been bought.",
         [&] {
             y.SetCash(1000);
             // The purchase in the setup succeeds, so the row itself asks for a hound that is
             // gone. A failed assertion leaves only this lambda, and the row is still tried.
             ASSERT_TRUE(y.Post("buyMarketRunner.php?choice=0").contains("success"));
         }},
        {"buyMarketRunner.php?choice=1",
         "The breeders have brought new hounds since you looked. Please have another look.",
         [&] { y.f.Clock().Advance(2 * kHour); }},
    };
    for (const Row& row : rows) {
        if (row.setup) {
            row.setup();
        }
        // Taken after the setup, whose own changes are wanted. From here on only the refused
        // request could change anything.
        const std::string before = y.Snapshot();
        const JSONObject reply = y.Post(row.script);
        EXPECT_EQ(y.Snapshot(), before) << row.script;
        // These keys tell a client that something worked, so a refusal must carry none of them.
        for (const char* marker : {"success", "quote", "dog"}) {
            EXPECT_FALSE(reply.contains(marker)) << row.script << " " << reply.dump();
        }
        // Looks for a part of the message, so a row may give just the words that identify the
        // refusal.
        EXPECT_NE(Messages(reply).find(row.message), std::string::npos)
            << row.script << ": " << Messages(reply);
    }
}

TEST(KennelScripts, ConcurrentBuysGetOneHoundAndOneKennel) {
    // Which request comes first is left to chance, so several rounds give a clash more than one
    // opportunity.
    for (int round = 0; round < 3; ++round) {
        {
            // The last free kennel: two different offers at once.
            Yard y;
            // A new player has two kennels, and this hound takes one. The cash is plentiful, so
            // only the space can stop the second purchase.
            y.AddHound();
            y.SetCash(100'000);
            // A choice refers to the list served last, so the market must be read before anyone
            // buys.
            y.Post("getMarket.php");
            EXPECT_EQ(Successes(AllAtOnce(
                          y, {"buyMarketRunner.php?choice=2", "buyMarketRunner.php?choice=3"})),
                      1);
            auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
            // Counted in storage as well, because a reply could report a refusal after the hound
            // was already added.
            EXPECT_EQ(tx->RunnerCount(y.uid, false), 2);
        }
        {
            // One offer from four connections.
            Yard y;
            y.SetCash(100'000);
            y.Post("getMarket.php");
            const std::string one = "buyMarketRunner.php?choice=1";
            const auto replies = AllAtOnce(y, {one, one, one, one});
            EXPECT_EQ(Successes(replies), 1);
            auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
            EXPECT_EQ(tx->RunnerCount(y.uid, false), 1);
            // The cash must be down by exactly one price, so the three refused requests paid
            // nothing. The price is drawn again for the same player and period, which works
            // because the clock hasn't moved.
            EXPECT_EQ(
                tx->FindPlayer(y.uid)->cash,
                100'000 -
                    json::GetInt64(
                        MarketDraw::Draw(y.uid, MarketDraw::PeriodOf(y.f.Clock().Now()))[1].Shown(),
                        "cost"));
        }
        {
            // A doubled confirm.
            Yard y;
            // 30,000 would also pay for the next kennel at 20,000 after the first at 5,000. The
            // second confirmation must therefore fail because the quote is used up, not for lack
            // of money.
            y.SetCash(30'000);
            EXPECT_EQ(json::GetInt64(y.Post("buyKennel.php"), "quote"), 5000);
            const auto replies =
                AllAtOnce(y, {"buyKennel.php?confirm=1", "buyKennel.php?confirm=1"});
            EXPECT_EQ(Successes(replies), 1);
            EXPECT_EQ(y.Player().cash, 25'000);
            auto tx = y.f.Server().GetStorage().Begin(TransactionMode::Read);
            EXPECT_EQ(tx->KennelCount(y.uid), 3);
        }
    }
}

TEST(KennelScripts, KennelPricesAndABoughtOfferLeavesTheList) {
    Yard y;
    y.SetCash(1'000'000);
    // The price depends on how many kennels there are already. Three purchases lead from two to
    // five, the most a yard can have, and each one needs a quote of its own.
    for (const int64_t price : {5'000, 20'000, 60'000}) {
        EXPECT_EQ(json::GetInt64(y.Post("buyKennel.php"), "quote"), price);
        EXPECT_TRUE(y.Post("buyKennel.php?confirm=1").contains("success"));
    }
    EXPECT_EQ(y.Player().cash, 1'000'000 - 85'000);
    const JSONObject first = y.Post("getMarket.php");
    ASSERT_TRUE(y.Post("buyMarketRunner.php?choice=4").contains("success"));
    const JSONObject later = y.Post("getMarket.php");
    ASSERT_EQ(later["mr"].size(), 4u);
    // The offer bought was the last, so the other four keep both their order and their positions.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(later["mr"][i], first["mr"][i]);
    }
    // The list served last is the one a choice buys from.
    const JSONObject bought = y.Post("buyMarketRunner.php?choice=3");
    ASSERT_TRUE(bought.contains("success"));
    // The name ties the purchase to the list the player saw: position 3 of the shorter list is the
    // same hound as in the first one.
    EXPECT_EQ(y.Runner(json::GetInt64(bought, "success")).name,
              json::GetString(first["mr"][3], "name"));
    // A new period brings all five breeders back.
    y.f.Clock().Advance(2 * kHour);
    // The two hounds bought in the old period no longer shorten the list.
    EXPECT_EQ(y.Post("getMarket.php")["mr"].size(), 5u);
}

}  // namespace
}  // namespace mw::server
