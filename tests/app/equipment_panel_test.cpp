/*
 * Drives the equipment panel from end to end in a headless game: a canned reply fills the player's
 * data, pointer events or clicks act on the panel, and the checks read the requests sent, the
 * player's equipment, the cells drawn and the message box. The fixture's helpers work on shared
 * globals such as the current panel and the current message, so the scene has to be loaded and
 * Open called before a test touches a cell. Tests that loop over cases reuse one game, which is
 * why they close boxes and compare request counts. The layout test starts a new game for each
 * window shape instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/EquipmentCatalogue.h"
#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/art/ConfettiBurst.h"
#include "core/art/EquipmentArt.h"
#include "core/art/IconArt.h"
#include "engine/draw/UIImage.h"
#include "kennel/CraftingResult.h"
#include "kennel/DragHandler.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/ItemIcon.h"
#include "kennel/ItemInfo.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerDetail.h"
#include "race/RunnerData.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {
namespace {

using ::testing::HasSubstr;
using testing::HeadlessGame;

// Ends in a slash so that tests can append the path of a child.
constexpr const char* kPanel = "KennelScreens/EquipmentPanel/Panel/Body/Content/";
constexpr int64_t kHound = 31;

// The panel over the sample hound's profile, on a stand-in server answering with exactly the
// keys the game reads.
class EquipmentPanelTest : public ::testing::Test {
protected:
    // The helpers below dereference the game manager and the current panel without a check, so the
    // launch and the race scene have to come first.
    void SetUp() override {
        game.Launch();
        game.LoadScene(GameScenes::kRace);
    }
    Player& P() { return *GameManager::instance->player; }
    EquipmentPanel& Panel() { return *EquipmentPanel::current; }
    // The order matters: the reply fills the player's data, then the hound is looked up in it for
    // the profile, then the panel opens over that profile. The two frames let the panel draw
    // before a test reads its cells.
    void Open(const JSONObject& reply) {
        Kennels::current->Populate(reply, true);
        RunnerDetail::current->Init(P().GetRunner(kHound));
        Panel().Init(nullptr);
        game.Frames(2);
    }
    void Open(int pieces, int storage) {
        Open(EquipmentCatalogue::SampleEquipmentReply(pieces, storage));
    }
    // Counts by substring over the whole request log of the test. A bare script name therefore
    // matches whatever its parameters are, and the count grows from case to case in a loop.
    size_t Sent(std::string_view script) const {
        return static_cast<size_t>(std::count_if(
            game.http->Requests().begin(), game.http->Requests().end(),
            [script](const auto& r) { return r.request.url.find(script) != std::string::npos; }));
    }
    // Cells without an item are passed over, and null means that no storage cell carries the
    // piece. A redraw can replace the cells, so look the icon up again instead of keeping the
    // pointer.
    ItemIcon* Cell(int32_t itemID) {
        for (const auto& ref : Panel().StorageCells()) {
            ItemIcon* icon = ref.Get();
            if (icon && icon->item && icon->item->itemID == itemID) {
                return icon;
            }
        }
        return nullptr;
    }
    // Slots are numbered from 1 but stored from 0, so slot 2 is element 1. A slot of 0 would wrap
    // to a huge index.
    ItemIcon* Slot(int slot) { return Panel().SlotCells()[static_cast<size_t>(slot - 1)].Get(); }
    // Both points are fixed before the press. The short move of 30 comes first, so that the drag
    // starts near its source and not at the target. The frame before the release lets the game
    // follow the pointer, and the two after it let the drop take effect before the caller checks.
    void Drag(GameObject& from, GameObject& to) {
        const Vec2 a = Application::ScreenCentre(game.engine(), from);
        const Vec2 b = Application::ScreenCentre(game.engine(), to);
        EventSystem& ev = game.engine().Events();
        ev.PointerDown(a);
        ev.PointerMove({a.x, a.y - 30});
        ev.PointerMove(b);
        game.Frames(1);
        ev.PointerUp(b);
        game.Frames(2);
    }
    void Reply(const std::string& script, const std::string& body) {
        game.http->AddReply(script, HeadlessGame::Reply(body));
    }
    // Loops until no box is shown, so one that comes up when another closes is closed as well.
    void CloseBoxes() {
        while (GameMessage::IsShown()) {
            GameMessage::Close(true);
            game.Frames(1);
        }
    }
    // Looks at the whole list of clips played, so it tells that a sound was heard but not when.
    bool Played(std::string_view clip) const {
        const auto& played = SoundEffectPlayer::current->Played();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }

    HeadlessGame game{1280, 720};
};

// Worn pieces hold their place as silhouettes, empty cells fill up to the storage size, and the
// expand cell follows below 50; pieces past the size are not shown.
TEST_F(EquipmentPanelTest, StorageShowsPiecesSilhouettesEmptyCellsAndTheExpandCell) {
    struct Case {
        int pieces, storage;
        int shownPieces, silhouettes, empty;
        bool expand;
        std::string header;
    };
    // Pieces, silhouettes and empty cells add up to the storage size: 7 + 3 + 0 = 10, 0 + 2 + 13 =
    // 15, 1 + 3 + 46 = 50 and 0 + 0 + 5 = 5. The header counts the pieces owned, so the first case
    // reads 12/10 although two of them find no cell.
    const Case cases[] = {{12, 10, 7, 3, 0, true, "STORAGE 12/10"},
                          {2, 15, 0, 2, 13, true, "STORAGE 2/15"},
                          {4, 50, 1, 3, 46, false, "STORAGE 4/50"},
                          {0, 5, 0, 0, 5, true, "STORAGE 0/5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        Open(c.pieces, c.storage);
        int pieces = 0, silhouettes = 0, empty = 0, expand = 0;
        for (const auto& ref : Panel().StorageCells()) {
            // The codes as counted here: -2 is a piece in storage, -1 an empty cell, 0 the expand
            // cell, and 1 or more the slot in which a silhouette's piece is worn.
            const int32_t shown = ref.Get()->ShownSlot();
            pieces += shown == -2 ? 1 : 0;
            silhouettes += shown >= 1 ? 1 : 0;
            empty += shown == -1 ? 1 : 0;
            expand += shown == 0 ? 1 : 0;
            // Only pieces in storage can be picked up.
            EXPECT_EQ(ref.Get()->DragEnabled(), shown == -2);
        }
        EXPECT_EQ(pieces, c.shownPieces);
        EXPECT_EQ(silhouettes, c.silhouettes);
        EXPECT_EQ(empty, c.empty);
        EXPECT_EQ(expand, c.expand ? 1 : 0);
        EXPECT_EQ(Panel().header.Get()->GetText(), c.header);
    }
}

// Below 15 cells storage is offered for cash or tokens, from 15 for tokens only.
TEST_F(EquipmentPanelTest, ExpandingOffersCashBelowFifteenAndTokensAlways) {
    struct Case {
        int storage;
        std::string body, button1, button2, sent;
    };
    // 14 and 15 stand on either side of the change. Up to 14 the first button pays with cash; at
    // 15 it is a plain YES, and the request carries tokens=1.
    const Case cases[] = {
        {5, "Expand your equipment storage for $25,000?", "Pay with <sprite=0>", "Use 5 <sprite=1>",
         "buyStorage.php?"},
        {14, "Expand your equipment storage for $210,000?", "Pay with <sprite=0>",
         "Use 5 <sprite=1>", "buyStorage.php?"},
        {15, "Expand your equipment storage for 5<sprite=1>?", "YES", "NO",
         "buyStorage.php?tokens=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage);
        Open(0, c.storage);
        // The reply names the new size, one above the old, and the check on storageSize below
        // expects exactly that number.
        Reply("buyStorage.php",
              "{\"success\":1,\"storage\":" + std::to_string(c.storage + 1) + "}");
        ASSERT_TRUE(game.Click(std::string(kPanel) + "Storage/Grid/Expand"));
        EXPECT_EQ(GameMessage::currentMsg.header, "Storage");
        EXPECT_EQ(GameMessage::currentMsg.body, c.body);
        EXPECT_EQ(GameMessage::currentMsg.button1Text, c.button1);
        EXPECT_EQ(GameMessage::currentMsg.button2Text, c.button2);
        // The log is not emptied between cases, so the click is judged by the increase and not by
        // the total.
        const size_t before = Sent(c.sent);
        GameMessage::Button1Click();
        game.Frames(3);
        EXPECT_EQ(Sent(c.sent), before + 1);
        EXPECT_EQ(Kennels::current->storageSize, c.storage + 1);
        // One cell more from the purchase and one for the expand cell: from 5 the grid goes to 6 +
        // 1 = 7. This holds because the sizes tried stay below 50, where the expand cell ends.
        EXPECT_EQ(Panel().StorageCells().size(), static_cast<size_t>(c.storage + 2));
        CloseBoxes();
    }
}

// Only storage onto a slot and a slot onto storage move a piece; every other drop sends nothing.
TEST_F(EquipmentPanelTest, DropsOtherThanStorageToSlotAndBackDoNothing) {
    Open(12, 10);
    ItemIcon* stored = Cell(9004);  // slot 2, in storage
    ASSERT_NE(stored, nullptr);
    ItemIcon* other = Cell(9007);
    ASSERT_NE(other, nullptr);
    GameObject& materials = Panel().craftingMaterials.Get()->Owner();

    Drag(stored->Owner(), other->Owner());     // storage onto storage
    Drag(Slot(1)->Owner(), Slot(2)->Owner());  // worn onto another slot
    Drag(stored->Owner(), materials);          // onto an icon that is no container
    EXPECT_EQ(Sent("runnerEquip.php"), 0u);

    // An item of the kennels' strip carried onto a slot.
    Kennels::current->AddItems();
    ItemIcon* strip = Kennels::current->FindItemIconFromType(EquipmentPanel::kCraftingMaterials);
    ASSERT_NE(strip, nullptr);
    // No pointer is used here: the dragged object is set by hand and the drop handler is called
    // directly. The static has to be cleared again, or the real drag further down would start with
    // a leftover item.
    kennel::DragHandler::itemBeingDragged = &strip->itemIcon.Get()->Owner();
    Slot(3)->OnDrop({});
    kennel::DragHandler::itemBeingDragged = nullptr;
    EXPECT_EQ(Sent("runnerEquip.php"), 0u);

    // Storage onto a slot does send, with the hound in the profile.
    Drag(stored->Owner(), Slot(2)->Owner());
    // The log still held no such request before this drag, so exactly one also shows that none of
    // the drops above sent anything late.
    ASSERT_EQ(Sent("runnerEquip.php"), 1u);
    EXPECT_EQ(Sent("runnerEquip.php?id=9004&runner=31"), 1u);
}

// A swap: the piece the slot showed goes back to storage, the dropped one is worn from "last".
TEST_F(EquipmentPanelTest, AnEquipReplyWithASwapMovesBothPieces) {
    Open(12, 10);
    // Taken once and put into the reply, so that lastEquip can be compared exactly and not with a
    // clock that has moved on.
    const int64_t now = Utils::GetSyncTime();
    Reply("runnerEquip.php", "{\"success\":1,\"itemSwap\":1,\"id\":9004,\"rid\":31,\"last\":" +
                                 std::to_string(now) + "}");
    Drag(Cell(9004)->Owner(), Slot(2)->Owner());
    const auto worn = P().GetItemsOnRunner(kHound);
    // Still three, as many as the silhouettes for 12 pieces in 10 cells: 9004 comes on and 9001
    // goes off.
    ASSERT_EQ(worn.size(), 3u);
    EXPECT_EQ(Slot(2)->item->itemID, 9004);
    // The lock follows from the reply's "last", which is the present moment.
    EXPECT_TRUE(Slot(2)->PadlockShown());
    for (const ItemData& piece : P().equipment) {
        if (piece.itemID == 9001) {
            EXPECT_EQ(piece.runnerID, 0);
        }
        if (piece.itemID == 9004) {
            EXPECT_EQ(piece.runnerID, kHound);
            EXPECT_EQ(piece.lastEquip, now);
        }
    }
    EXPECT_EQ(Cell(9001)->ShownSlot(), -2);
    // Element 1 is slot 2. The hound's profile has its own slot icons, and they must show the swap
    // too.
    EXPECT_EQ(RunnerDetail::current->Slots()[1].Get()->item->itemID, 9004);

    // A reply without "success" changes nothing.
    Reply("runnerEquip.php", "{\"message\":\"no\"}");
    // The opposite move, from the slot back to storage, this time refused by the reply. The slot
    // must still show 9004.
    Drag(Slot(2)->Owner(), Cell(9001)->Owner());
    EXPECT_EQ(Slot(2)->item->itemID, 9004);
}

// A reply that redraws the panel while a piece is carried: the carried picture goes with its old
// cell instead of staying over the panel.
TEST_F(EquipmentPanelTest, ARedrawDuringADragLeavesNoPictureBehind) {
    Open(12, 10);
    // The layer that holds the carried picture. Its children tell whether something is being
    // dragged.
    GameObject& carrier = *Panel().dragLayer.Get();
    const Vec2 a = Application::ScreenCentre(game.engine(), Cell(9004)->Owner());
    EventSystem& ev = game.engine().Events();
    ev.PointerDown(a);
    ev.PointerMove({a.x, a.y - 30});
    ev.PointerMove({a.x + 200, a.y - 100});
    game.Frames(1);
    // Proves that the drag has begun; without it the rest would pass with nothing carried.
    ASSERT_EQ(carrier.ChildCount(), 1u);
    // Rebuilds the cells while the pointer is still down, so the release below comes after the
    // cell where the drag began has been replaced.
    Panel().ShowItems();
    game.Frames(1);
    ev.PointerUp({a.x + 200, a.y - 100});
    game.Frames(2);
    EXPECT_EQ(kennel::DragHandler::itemBeingDragged, nullptr);
    size_t left = 0;
    for (size_t i = 0; i < carrier.ChildCount(); ++i) {
        // An object marked for destruction can still be listed as a child, so only those not
        // marked count as left behind.
        left += carrier.Child(i)->DestroyPending() ? 0 : 1;
    }
    EXPECT_EQ(left, 0u);
    // Looked up afresh, since the redraw made new cells. The piece's own picture must be visible
    // again after the drag.
    EXPECT_TRUE(Cell(9004)->itemIcon.Get()->Owner().ActiveSelf());
}

// The worn piece is tried first and gets a refusal. The stored one gets a question, and the first
// button then sends the request. The amount offered equals the rarity, 4 for this piece.
TEST_F(EquipmentPanelTest, TheBinRecyclesStoredPiecesForTheirRarityAndRefusesWornOnes) {
    Open(12, 10);
    GameObject* bin = game.engine().Find(std::string(kPanel) + "Tools/Bin");
    ASSERT_NE(bin, nullptr);
    ItemIcon* epic = Cell(9003);  // rarity 4, in storage
    ASSERT_NE(epic, nullptr);
    ASSERT_EQ(epic->item->rarity, 4);
    // Copied now, because the piece is gone from the equipment once it has been recycled.
    const std::string name = epic->item->itemName;

    Drag(Slot(1)->Owner(), *bin);
    EXPECT_EQ(GameMessage::currentMsg.header, "Recycling");
    EXPECT_EQ(GameMessage::currentMsg.body, "You cannot recycle equipped items.");
    CloseBoxes();

    Drag(epic->Owner(), *bin);
    EXPECT_EQ(GameMessage::currentMsg.body,
              "Recycling " + name +
                  " will give you 4 crafting material.\n\nDo you want to recycle this? (The "
                  "equipment will be gone forever!)");
    Reply("destroyItem.php", "{\"success\":4}");
    GameMessage::Button1Click();
    game.Frames(3);
    EXPECT_EQ(Sent("destroyItem.php?id=9003"), 1u);
    // One of the 12 pieces is gone, and the material rises from 20 to 20 + 4 = 24, both in the
    // player's data and on the panel's label.
    EXPECT_EQ(P().equipment.size(), 11u);
    EXPECT_EQ(P().GetItem(EquipmentPanel::kCraftingMaterials)->quantity, 24);
    EXPECT_EQ(Panel().craftingMaterials.Get()->quantityText.Get()->GetText(), "<b>24</b>");
    EXPECT_TRUE(Played(SoundEffectPlayer::kClank));
}

// Common: no sparks, no chat line, no success sound; uncommon: sparks and its sound. Epic: sparks
// in its glow colour, the epic sound and the "crafted" line.
TEST_F(EquipmentPanelTest, CraftingRevealsByRarity) {
    struct Case {
        int32_t seed;
        bool sparks, chat;
        std::string_view sound;
    };
    // The first of the nine digits is the rarity: 112,345,678 is common, 212,345,678 uncommon and
    // 412,345,678 epic.
    const Case cases[] = {{112'345'678, false, false, SoundEffectPlayer::kCrafting},
                          {212'345'678, true, false, SoundEffectPlayer::kCraftingSuccess},
                          {412'345'678, true, true, SoundEffectPlayer::kCraftingEpicSuccess}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // Made anew for each case, so the chat line is counted from zero.
        testing::LogCapture log;
        Open(0, 5);
        Reply("craftItem.php",
              "{\"success\":1,\"ie\":501,\"s\":" + std::to_string(c.seed) + ",\"slot\":2}");
        const size_t sent = Sent("craftItem.php?slot=2");
        ASSERT_TRUE(game.Click(std::string(kPanel) + "Tools/CraftButton"));
        // The GOGGLES button stands for slot 2, the number expected in the request and given in
        // the reply.
        ASSERT_TRUE(game.Click(std::string(kPanel) + "EquipTypePrompt/GOGGLES"));
        game.Frames(2);
        EXPECT_EQ(Sent("craftItem.php?slot=2"), sent + 1);
        // Crafting costs 10 of the 20 materials in the sample.
        EXPECT_EQ(P().GetItem(EquipmentPanel::kCraftingMaterials)->quantity, 10);
        CraftingResult& reveal = *CraftingResult::current;
        ASSERT_TRUE(reveal.Showing());
        // Brackets the moment of the reveal: with the two frames above, the result is still hidden
        // after 172 frames and shown after 187. A change to the length of the hammering has to
        // stay inside that window or move these numbers.
        game.Frames(170);
        EXPECT_FALSE(reveal.ResultShown());
        game.Frames(15);
        ASSERT_TRUE(reveal.ResultShown());
        // The reveal's own sound, or none after the hammering's.
        EXPECT_EQ(SoundEffectPlayer::current->Played().back(), c.sound);
        // Gives the sparks time to start; a common piece must still have none alive by then.
        game.Frames(70);
        ConfettiBurst* sparks = reveal.craftingResultPS.Get();
        EXPECT_EQ(sparks->Owner().ActiveSelf(), c.sparks);
        EXPECT_EQ(sparks->AliveCount() > 0, c.sparks);
        EXPECT_EQ(log.Count("populate Chat"), c.chat ? 1u : 0u);
        // Rebuilt from the reply's own values, so the expected chat line comes from the same seed
        // and slot as the crafted piece.
        ItemData piece = ItemData::CreateEquipment(501, c.seed, 2, 0, 0);
        EXPECT_EQ(CraftingResult::ChatLine(piece), "crafted " + piece.GetItemProcName() + " " +
                                                       Utils::StripNBSP(piece.GetEffects(", ")));
        // These two bytes are the no-break space in UTF-8, which must not reach the chat.
        EXPECT_EQ(CraftingResult::ChatLine(piece).find("\xC2\xA0"), std::string::npos);
        reveal.Close();
        CloseBoxes();
        P().equipment.clear();
    }
}

// Replies that are no piece, and a server that cannot be reached, add nothing and take nothing.
TEST_F(EquipmentPanelTest, CraftRepliesWithoutAPieceChangeNothing) {
    // In order: no piece at all, a slot of 7, a negative seed, a seed whose first digit would mean
    // rarity 9, text where numbers belong, a refusal with a message, and a body that is not JSON.
    const char* replies[] = {
        "{\"success\":1}",
        "{\"success\":1,\"ie\":5,\"s\":412345678,\"slot\":7}",
        "{\"success\":1,\"ie\":5,\"s\":-3,\"slot\":1}",
        "{\"success\":1,\"ie\":5,\"s\":912345678,\"slot\":1}",
        "{\"success\":1,\"ie\":\"x\",\"s\":\"y\",\"slot\":\"z\"}",
        "{\"message\":\"You need 10 Crafting Materials.\"}",
        "not json",
    };
    for (const char* body : replies) {
        SCOPED_TRACE(body);
        Open(0, 5);
        Reply("craftItem.php", body);
        // Called directly, without the button and the chooser, since what matters here is how the
        // reply is handled.
        Panel().CraftEquipment(1);
        game.Frames(3);
        CloseBoxes();
        EXPECT_TRUE(P().equipment.empty());
        // The full 20 are still there, so the cost is not taken when no piece arrives.
        EXPECT_EQ(P().GetItem(EquipmentPanel::kCraftingMaterials)->quantity, 20);
        EXPECT_FALSE(CraftingResult::current->Showing());
    }
    Open(0, 5);
    HttpResponse down;
    // An error without a body stands for a request that never reached the server.
    down.error = "connection refused";
    game.http->AddReply("craftItem.php", down);
    Panel().CraftEquipment(1);
    game.Frames(3);
    CloseBoxes();
    EXPECT_TRUE(P().equipment.empty());
    EXPECT_FALSE(CraftingResult::current->Showing());
}

// Equipped ten minutes ago: the padlock, and about 50 minutes on the card.
TEST_F(EquipmentPanelTest, APieceEquippedTenMinutesAgoIsLocked) {
    Open(12, 10);
    EXPECT_TRUE(Slot(1)->PadlockShown());
    EXPECT_FALSE(Slot(2)->PadlockShown());
    ASSERT_TRUE(game.Click(Slot(1)->Owner().Path()));
    ItemInfo& card = *Panel().itemInfo.Get();
    ASSERT_TRUE(card.Owner().ActiveSelf());
    EXPECT_EQ(card.item->itemID, 9000);
    // The hour's lock less ten minutes leaves 50. The clock may tick between the reply and the
    // click, which brings the text down to 49m.
    EXPECT_THAT(card.unequipTime.Get()->GetText(), ::testing::AnyOf("50m", "49m"));
    ASSERT_TRUE(game.Click(Slot(2)->Owner().Path()));
    // The same card is reused for the second piece, so the time left from the first must be
    // cleared.
    EXPECT_EQ(card.unequipTime.Get()->GetText(), "");
}

TEST_F(EquipmentPanelTest, AnExpiredPerformanceAnalyzerInTheStripOffersTheShop) {
    testing::LogCapture log;
    JSONObject reply = EquipmentCatalogue::SampleEquipmentReply(0, 5);
    JSONObject analyzer = JSONObject::object();
    analyzer["i"] = 11;
    // For this item the quantity field carries an end time, here 60 before the present, so it has
    // already run out.
    analyzer["q"] = Utils::GetSyncTime() - 60;
    // This id names the object in the strip, Item801, which the click below looks for.
    analyzer["iu"] = 801;
    reply["items"].push_back(analyzer);
    Kennels::current->Populate(reply, false);
    game.Frames(2);
    ASSERT_TRUE(game.Click("KennelScreens/Kennels/Panel/Strip/Scroll/List/Item801"));
    EXPECT_EQ(GameMessage::currentMsg.header, "Performance Analyzer");
    EXPECT_EQ(GameMessage::currentMsg.button1Text, "OK");
    EXPECT_EQ(GameMessage::currentMsg.button2Text, "Go To Shop");
    EXPECT_TRUE(GameMessage::currentMsg.forceCentered);
    GameMessage::Button2Click();
    EXPECT_EQ(log.Count("open Shop"), 1u);
}

// The item icon's looks: the rarity glow, the quantity badge and the recolouring palettes.
TEST_F(EquipmentPanelTest, IconsShowRarityQuantityAndPalettes) {
    Open(0, 5);
    GameObject& parent = *Panel().dragLayer.Get();
    // Built on its own, outside the storage grid, so Init can be called on it again and again
    // without a redraw replacing it.
    ItemIcon* icon = ItemIcon::Build(parent, "Probe", 120.0f);

    const struct {
        int32_t rarity;
        bool glow;
        const char* colour;
    } rarities[] = {{1, false, ""},
                    {2, true, "52da1c"},
                    {3, true, "0f6ada"},
                    {4, true, "6b09da"},
                    {5, true, "da7805"}};
    for (const auto& r : rarities) {
        SCOPED_TRACE(r.rarity);
        // Puts the rarity in the first digit of the seed: rarity 3 gives 300,004,321. The rest
        // stays the same, so the rarity is what changes between the cases.
        const ItemData piece = ItemData::CreateEquipment(1, r.rarity * 100'000'000 + 4321, 2, 0, 0);
        icon->Init(&piece);
        UIImage* glow = icon->rarityBlur.Get();
        EXPECT_EQ(glow->Owner().ActiveSelf(), r.glow);
        if (r.glow) {
            EXPECT_EQ(glow->color, Utils::HexToColor(r.colour, 200));
        }
        // The piece's picture: goggles in its stat colour.
        auto palette = icon->dynamicColorPalette;
        Utils::ColorPalette(palette, Utils::HexToColor(piece.statColor, 255),
                            Utils::HexToColor("7af9ec", 255), Utils::HexToColor("6e5959", 255));
        // This compares shared pointers and not pixels, so it relies on RecolouredSprite handing
        // out the same sprite again for the same picture and palette.
        EXPECT_EQ(icon->itemIcon.Get()->sprite,
                  EquipmentArt::RecolouredSprite(game.engine(), 12, palette));
    }

    // Item 2 shows a badge for 3 but not for 1, and shows even 0 when forced. Items 7 and 11 show
    // none here although their quantities are above 1.
    const struct {
        int32_t itemID, quantity;
        bool force, shown;
    } badges[] = {{2, 1, false, false},
                  {2, 3, false, true},
                  {2, 0, true, true},
                  {7, 2, false, false},
                  {11, 5, false, false}};
    for (const auto& b : badges) {
        SCOPED_TRACE(std::to_string(b.itemID) + " x" + std::to_string(b.quantity));
        const ItemData item = ItemData::Create(b.itemID, 1, 0);
        icon->Init(&item);
        icon->UpdateQuantity(b.quantity, b.force);
        EXPECT_EQ(icon->quantityContainer.Get()->ActiveSelf(), b.shown);
        if (b.shown) {
            EXPECT_EQ(icon->quantityText.Get()->GetText(),
                      "<b>" + std::to_string(b.quantity) + "</b>");
        }
    }

    // Each pickaxe tier in its own colours: the handle in the first, the head's edge in the third.
    std::vector<std::shared_ptr<const Sprite>> tiers;
    for (int32_t id = 91; id <= 97; ++id) {
        SCOPED_TRACE(id);
        const ItemData pickaxe = ItemData::Create(id, 1, 0);
        icon->Init(&pickaxe);
        const auto colours = IconArt::PickaxeColours(id);
        auto palette = icon->dynamicColorPalette;
        const Color c1 = Utils::HexToColor(colours[0], 255);
        const Color c3 = Utils::HexToColor(colours[2], 255);
        Utils::ColorPalette(palette, c1, Utils::HexToColor(colours[1], 255), c3);
        EXPECT_EQ(icon->itemIcon.Get()->sprite,
                  EquipmentArt::RecolouredSprite(game.engine(), 18, palette));
        // The pointer check above cannot tell whether the colours landed in the right places, so
        // the picture is also drawn to a canvas and read at one point on the handle and one on the
        // head's edge.
        const PixelCanvas picture = EquipmentArt::Recoloured(18, palette);
        const Color handle = picture.At(118, 144);
        const Color edge = picture.At(120, 38);
        // The tolerance of 0.02 is about 5 steps of 255, which leaves room for rounding while the
        // picture is recoloured.
        EXPECT_NEAR(handle.r, c1.r, 0.02f);
        EXPECT_NEAR(handle.b, c1.b, 0.02f);
        EXPECT_NEAR(edge.r, c3.r, 0.02f);
        EXPECT_NEAR(edge.g, c3.g, 0.02f);
        tiers.push_back(icon->itemIcon.Get()->sprite);
    }
    // Unique drops only neighbouring duplicates, so the pointers are sorted first. If it returns
    // the end, the seven tiers have seven different sprites.
    std::sort(tiers.begin(), tiers.end());
    EXPECT_EQ(std::unique(tiers.begin(), tiers.end()), tiers.end());
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// The states the catalogue's sample does not open: the craft chooser and the hammering, at every
// window shape.
TEST(EquipmentPanelLayout, TheChooserAndTheHammeringFitEveryWindowShape) {
    // Landscape, portrait, a very wide window, 4:3 and a small one.
    const std::pair<int, int> shapes[] = {
        {1280, 720}, {720, 1280}, {2400, 1080}, {1024, 768}, {640, 360}};
    for (const auto& [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // A new game for each shape, destroyed at the end of the pass, so no layout carries over
        // from the size before.
        testing::HeadlessGame game(w, h);
        game.Launch();
        game.LoadScene(GameScenes::kRace);
        // The same steps in the same order as the fixture's Open, which this plain test does not
        // have.
        Kennels::current->Populate(EquipmentCatalogue::SampleEquipmentReply(12, 10), true);
        RunnerDetail::current->Init(GameManager::instance->player->GetRunner(kHound));
        EquipmentPanel::current->Init(nullptr);
        EquipmentPanel::current->ShowEquipTypePrompt();
        game.Frames(30);
        std::vector<std::string> faults = game.FitFaults(EquipmentPanel::current->Owner());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        // Only the portrait shape is 720 wide, so one picture is saved.
        if (w == 720) {
            game.Screenshot("equipment_chooser_720x1280");
        }
        // Opens the reveal directly with a finished piece, so no craft request or reply is needed.
        CraftingResult::current->Init(ItemData::CreateEquipment(9100, 412'345'678, 3, 0, 0));
        // Far fewer than the 170 frames after which the crafting test still sees no result, so it
        // is the hammering that is measured here.
        game.Frames(30);
        faults = game.FitFaults(CraftingResult::current->Owner());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

}  // namespace
}  // namespace mw
