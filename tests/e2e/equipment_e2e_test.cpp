/*
 * Follows one piece of equipment through its whole life against the real server: crafted, worn,
 * locked, taken off and recycled, after which the storage is expanded twice. Crafting is random,
 * so a seed with a known first result is searched for and put into the server's configuration, and
 * the test replays the same draw to check the piece. Materials, cash, tokens and ownership are
 * compared between the client and the database. The clock is moved without reloading the scene, so
 * the equipment panel stays open throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Player.h"
#include "core/art/ConfettiBurst.h"
#include "engine/draw/Text.h"
#include "kennel/CraftingResult.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/ItemIcon.h"
#include "kennel/ItemInfo.h"
#include "kennel/KennelListItem.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "race/RunnerData.h"
#include "server/CraftingOdds.h"
#include "server/RandomSource.h"
#include "tests/e2e/market_fixture.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr const char* kPanel = "KennelScreens/EquipmentPanel/Panel/Body/Content/";

// The first seed of the server's random source whose first craft is an epic collar any hound
// may wear, with a bonus on one of the six racing stats.
uint64_t EpicCollarSeed() {
    // The search has no upper limit and ends at the first match. It tries seeds in order, so the
    // same seed is found on each run until the odds or the bonuses change.
    for (uint64_t seed = 1;; ++seed) {
        server::RandomSource random(seed);
        const server::CraftedSeed drawn = server::CraftingOdds::Draw(random);
        if (drawn.rarity != 4) {
            continue;
        }
        // Full() packs rarity and seed into one number, 100,000,000 * rarity + seed, so an epic
        // piece lies at 400,000,000 or above. The bonuses are worked out from that number and slot
        // 3, the collar's.
        const ItemData piece = ItemData::EquipmentPiece(drawn.Full(), 3);
        const bool racingStat =
            std::any_of(piece.bonuses.begin(), piece.bonuses.end(), [](const ItemBonusData& b) {
                // One bonus of type 1, 2, 3, 5 or 6 is enough. The test needs it later, when a row
                // in the hound's profile must rise.
                return b.statType >= 1 && b.statType <= 6 && b.statType != 4;
            });
        if (piece.req == 0 && racingStat) {
            return seed;
        }
    }
}

class EquipmentEndToEnd : public e2e::MarketFixture {
protected:
    void ConfigureServer(server::GameServerConfig& config) override {
        // The seed is kept as well as handed over, so the test can repeat the draw. It fits only
        // while the craft is the first draw the server takes from this source.
        seed_ = EpicCollarSeed();
        config.settings.randomSeed = seed_;
    }

    GameObject& At(const std::string& path) {
        GameObject* o = Shown(kPanel + path);
        EXPECT_NE(o, nullptr) << path;
        // A reference cannot be null, so a missing object is recorded as a failure and the root of
        // the kennel screens stands in for it. The test then runs on instead of crashing here.
        return o ? *o : *engine_->Find("KennelScreens");
    }
    // Picks the piece up, carries it over the target (a screenshot there when named) and drops.
    void Drag(GameObject& from, GameObject& to, const std::string& shot = "") {
        // Both centres are taken before the press, as the layout may change once the piece is
        // lifted.
        const Vec2 a = Application::ScreenCentre(*engine_, from);
        const Vec2 b = Application::ScreenCentre(*engine_, to);
        EventSystem& ev = engine_->Events();
        ev.PointerDown(a);
        // A short move of 30 pixels starts the drag, then come the midpoint and the target. From
        // (100, 400) to (300, 200) the pointer passes (100, 370), (200, 300) and (300, 200), with
        // a frame after each so the panel can follow.
        ev.PointerMove({a.x, a.y - 30});
        Frames(1);
        ev.PointerMove({(a.x + b.x) / 2, (a.y + b.y) / 2});
        Frames(1);
        ev.PointerMove(b);
        Frames(1);
        if (!shot.empty()) {
            Shoot(shot);
        }
        ev.PointerUp(b);
        Frames(1);
        Settle();
    }
    int32_t Materials() const {
        const ItemData* m = P().GetItem(EquipmentPanel::kCraftingMaterials);
        // A player without an entry for the materials has none, so that counts as 0.
        return m ? m->quantity : 0;
    }
    int64_t DbMaterials() const {
        // The server's own count, read apart from the client's so that the two can be held against
        // each other.
        return Db("SELECT quantity FROM items WHERE item_id=14 AND uid=" + Uid());
    }
    std::string MaterialsShown() const {
        return EquipmentPanel::current->craftingMaterials.Get()->quantityText.Get()->GetText();
    }
    std::string Header() const { return EquipmentPanel::current->header.Get()->GetText(); }
    bool Played(std::string_view clip) const {
        const auto& played = SoundEffectPlayer::current->Played();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }

    uint64_t seed_ = 0;
};

TEST_F(EquipmentEndToEnd, ANewPlayerCraftsWearsRecyclesAndExpands) {
    SignInAndLoadRace();
    Settle();
    CloseBoxes();

    // A hound from the market.
    OpenMarket();
    BuyOffer(0);
    CloseBoxes();
    ASSERT_EQ(P().runners.size(), 1u);
    const auto hound = P().runners[0];
    EXPECT_EQ(Kennels::current->storageSize, 5);
    // The starting stock behind the later figures: 20 - 10 for the craft leaves 10, and 4 back
    // from the bin makes 14.
    EXPECT_EQ(Materials(), 20);

    // Its profile; an empty slot opens the equipment panel.
    ASSERT_TRUE(Click(std::string(kYard) + "Kennel0"));
    Settle();
    ASSERT_TRUE(RunnerDetail::current->Showing());
    ASSERT_TRUE(Click("KennelScreens/RunnerDetail/Panel/Body/Sections/Content/Gear/Slots/Slot3"));
    Frames(2);
    ASSERT_TRUE(EquipmentPanel::current->Showing());
    EXPECT_EQ(Header(), "STORAGE 0/5");
    EXPECT_EQ(MaterialsShown(), "<b>20</b>");
    Frames(30);
    Shoot("equipment_panel");

    // A collar for 10 materials: the hammering, then the epic reveal.
    ASSERT_TRUE(Click(std::string(kPanel) + "Tools/CraftButton"));
    ASSERT_TRUE(Click(std::string(kPanel) + "EquipTypePrompt/COLLAR"));
    Settle();
    ASSERT_EQ(P().equipment.size(), 1u);
    // A copy, because the client's list changes below. Its itemID still finds the database row,
    // while the current wearer has to be read from P().equipment.
    const ItemData collar = P().equipment[0];
    // A fresh source with the server's seed gives the same first draw, so the crafted piece can be
    // checked exactly.
    server::RandomSource mirror(seed_);
    EXPECT_EQ(collar.rarity, 4);
    EXPECT_EQ(collar.seed + 100'000'000 * collar.rarity, server::CraftingOdds::Draw(mirror).Full());
    EXPECT_EQ(collar.slot, 3);
    EXPECT_EQ(Materials(), 10);
    EXPECT_EQ(DbMaterials(), 10);
    EXPECT_EQ(MaterialsShown(), "<b>10</b>");
    CraftingResult& reveal = *CraftingResult::current;
    ASSERT_TRUE(reveal.Showing());
    // The piece already belongs to the player, but the reveal must hold it back while the
    // hammering plays.
    EXPECT_FALSE(reveal.ResultShown());
    EXPECT_TRUE(Played(SoundEffectPlayer::kCrafting));
    Frames(60);
    Shoot("crafting_hammering");
    RunUntil(3, [&] { return reveal.ResultShown(); });
    // The result of RunUntil is not looked at above, so running out of time shows up here.
    EXPECT_TRUE(reveal.ResultShown());
    EXPECT_TRUE(Played(SoundEffectPlayer::kCraftingEpicSuccess));
    EXPECT_THAT(log_, HasSubstr("populate Chat"));
    Frames(90);
    EXPECT_GT(reveal.craftingResultPS.Get()->AliveCount(), 0);
    Shoot("crafting_epic");
    ASSERT_TRUE(Click("KennelScreens/CraftingResult/Panel/Body/Content/Result/OK"));
    EXPECT_EQ(GameMessage::currentMsg.header, "Equipping");
    CloseBoxes();
    EXPECT_EQ(Header(), "STORAGE 1/5");

    // Onto the hound: its stats take the bonus, the padlock shows.
    const auto before = RunnerDetail::current->RowTargets();
    Drag(At("Storage/Grid/Cell0"), At("Slots/Slot3"), "equipment_drag");
    ASSERT_EQ(P().equipment[0].runnerID, hound->id);
    EXPECT_EQ(Db("SELECT runner_id FROM equipment WHERE id=" + std::to_string(collar.itemID)),
              hound->id);
    const auto after = RunnerDetail::current->RowTargets();
    int raised = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        raised += after[i].bonus > before[i].bonus ? 1 : 0;
    }
    EXPECT_GT(raised, 0);
    // Slot names count from 1 and the list from 0, so Slot3 is entry 2, here and in the profile.
    ItemIcon* slot = EquipmentPanel::current->SlotCells()[2].Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->PadlockShown());
    EXPECT_EQ(EquipmentPanel::current->StorageCells()[0].Get()->ShownSlot(), 3);
    ItemIcon* profileSlot = RunnerDetail::current->Slots()[2].Get();
    ASSERT_NE(profileSlot, nullptr);
    EXPECT_TRUE(profileSlot->item.has_value());
    Frames(10);
    Shoot("equipment_padlock");

    // Ten minutes on it cannot come off; the server says how long.
    clock_.Set(clock_.Now() + 600);
    elapsed_ += 600;
    Frames(2);
    Drag(At("Slots/Slot3"), At("Storage/Grid/Cell1"));
    EXPECT_THAT(GameMessage::currentMsg.body, HasSubstr("can be moved again in 50 minutes"));
    CloseBoxes();
    // The refused move must leave the collar on the hound.
    EXPECT_EQ(P().equipment[0].runnerID, hound->id);

    // After the hour it does.
    clock_.Set(clock_.Now() + 3000);
    elapsed_ += 3000;
    Frames(2);
    Drag(At("Slots/Slot3"), At("Storage/Grid/Cell1"));
    EXPECT_EQ(P().equipment[0].runnerID, 0);
    EXPECT_EQ(Db("SELECT runner_id FROM equipment WHERE id=" + std::to_string(collar.itemID)), 0);
    EXPECT_EQ(RunnerDetail::current->equipment.size(), 0u);

    // Into the bin: its rarity back in materials.
    Drag(At("Storage/Grid/Cell0"), At("Tools/Bin"));
    EXPECT_EQ(GameMessage::currentMsg.header, "Recycling");
    EXPECT_THAT(GameMessage::currentMsg.body, HasSubstr("will give you 4 crafting material."));
    GameMessage::Button1Click();
    Settle();
    EXPECT_TRUE(P().equipment.empty());
    // Rarity 4 gives 4 materials back, 10 + 4 = 14.
    EXPECT_EQ(Materials(), 14);
    EXPECT_EQ(DbMaterials(), 14);
    EXPECT_EQ(MaterialsShown(), "<b>14</b>");
    EXPECT_EQ(Db("SELECT COUNT(*) FROM equipment WHERE uid=" + Uid()), 0);

    // One more cell for all of the account's 25,000, then one for 5 tokens.
    DbExec("UPDATE players SET cash = 25000 WHERE uid=" + Uid());
    // No scene is loaded here to fetch the new amount, so the client's cash is set to match the
    // row.
    P().cash = 25000;
    ASSERT_TRUE(Click(std::string(kPanel) + "Storage/Grid/Expand"));
    EXPECT_EQ(GameMessage::currentMsg.body, "Expand your equipment storage for $25,000?");
    GameMessage::Button1Click();
    Settle();
    CloseBoxes();
    EXPECT_EQ(Kennels::current->storageSize, 6);
    EXPECT_EQ(P().cash, 0);
    EXPECT_EQ(Db("SELECT cash FROM players WHERE uid=" + Uid()), 0);
    const int64_t tokens = P().tokens;
    ASSERT_TRUE(Click(std::string(kPanel) + "Storage/Grid/Expand"));
    EXPECT_EQ(GameMessage::currentMsg.body, "Expand your equipment storage for $35,000?");
    // The first button pays in cash and the second in tokens. With the cash at 0 the quoted
    // $35,000 could not be paid, so this cell has to come from the 5 tokens.
    GameMessage::Button2Click();
    Settle();
    CloseBoxes();
    EXPECT_EQ(Kennels::current->storageSize, 7);
    EXPECT_EQ(P().tokens, tokens - 5);
    EXPECT_EQ(Db("SELECT tokens FROM players WHERE uid=" + Uid()), P().tokens);
    // Storage has gone from 5 to 6 for cash and to 7 for tokens, and the server must have stored
    // both steps.
    EXPECT_EQ(Db("SELECT storage FROM players WHERE uid=" + Uid()), 7);
    EXPECT_EQ(Header(), "STORAGE 0/7");
    EXPECT_EQ(EquipmentPanel::current->StorageCells().size(), 8u);
}

}  // namespace
}  // namespace mw
