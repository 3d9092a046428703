/*
 * Checks items built from a catalogue id or from an equipment number, and the texts derived from
 * them. Create looks the id up and reads the server's quantity according to the item: a plain
 * count, a total of remaining uses or an expiry time. CreateEquipment splits its number into
 * rarity and seed, and the seed decides the bonuses. GetItemInfo then adds a usage line to the
 * description, which for timed items also depends on the clock in the hooks.
 */
#include "race/ItemData.h"

#include <gtest/gtest.h>

#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class ItemDataTest : public test::RaceFixture {};

// UTF-8 for a no-break space. It is a separate string because a hex escape runs on through
// following hex digits: written in one literal, the d of "dog" would become part of the escape.
const std::string kNbsp = "\xC2\xA0";

TEST_F(ItemDataTest, CatalogueEntries) {
    ItemData chow = ItemData::Create(1, 4, 900);
    EXPECT_EQ(chow.itemName, "Bulk Chow");
    EXPECT_EQ(chow.itemType, 1);
    EXPECT_TRUE(chow.stackable);
    EXPECT_EQ(chow.cost, 10);
    EXPECT_EQ(chow.quantity, 4);
    EXPECT_EQ(chow.itemUserID, 900);
    EXPECT_EQ(chow.itemIconID, 1);
    EXPECT_EQ(chow.description, "<i>Increase the weight of your" + kNbsp + "dog.</i>\n\n10 Health");

    EXPECT_EQ(ItemData::Create(0, 1, 0).description, "Can be spent on a variety of things.");
    // Effects follow the text after a blank line, one per line.
    EXPECT_EQ(ItemData::Create(4, 1, 0).description,
              "<i>Dogs love them!</i>\n\n2 Health\n12 Happiness");
    EXPECT_EQ(ItemData::Create(14, 1, 0).description,
              "<i>Used to craft new equipment for your" + kNbsp +
                  "hounds.</i><br><br>Tap on your "
                  "Hound and and then tap on an equipment slot to bring up storage and" +
                  kNbsp + "crafting.");
    ItemData pack = ItemData::Create(101, 1, 0);
    EXPECT_EQ(pack.itemName, "18,000 Game Cash");
    EXPECT_EQ(pack.tokenCost, 100);
    EXPECT_EQ(pack.description, "");
    ItemData bites = ItemData::Create(17, 1, 0);
    EXPECT_EQ(bites.rankLocked, 2);

    ItemData unknown = ItemData::Create(12, 1, 0);  // an equipment icon, not a catalogue item
    // An id outside the catalogue gives a placeholder with zero type and icon instead of failing.
    EXPECT_EQ(unknown.itemName, "Unknown");
    EXPECT_EQ(unknown.itemType, 0);
    EXPECT_EQ(unknown.itemIconID, 0);
    EXPECT_EQ(unknown.description, "");
}

TEST_F(ItemDataTest, PickaxeUsesBecomePickaxes) {
    struct Case {
        int32_t id, serverQuantity, pickaxes, left, uses;
    };
    // The server sends total uses, which are split into pickaxes. With 3 uses per pickaxe, 7 uses
    // mean two full ones and one with 1 left: 3 pickaxes. An exact multiple such as 6 gives 2
    // pickaxes with the current one full, so left is 3 and not 0. Zero uses give no pickaxes, yet
    // left still shows a full 20.
    const Case cases[] = {{91, 7, 3, 1, 3},   {91, 6, 2, 3, 3},    {92, 4, 1, 4, 4},
                          {97, 26, 2, 1, 25}, {95, 30, 2, 15, 15}, {96, 0, 0, 20, 20}};
    for (const auto& c : cases) {
        ItemData item = ItemData::Create(c.id, c.serverQuantity, 0);
        // Combines id and quantity into one number for the failure message: id 91 with quantity 7
        // prints 91007.
        SCOPED_TRACE(c.id * 1000 + c.serverQuantity);
        EXPECT_EQ(item.itemType, 6);
        EXPECT_EQ(item.itemIconID, 18);
        EXPECT_EQ(item.quantity, c.pickaxes);
        EXPECT_EQ(item.remainingUses, c.left);
        EXPECT_EQ(item.uses, c.uses);
    }
}

TEST_F(ItemDataTest, UsageLine) {
    ItemData pick = ItemData::Create(91, 7, 0);
    const std::string d = pick.description;
    // With true the text describes the stock held: 1 use on the current pickaxe and 2 others. With
    // false it gives the uses of a new one.
    EXPECT_EQ(pick.GetItemInfo(true), d + "\n1 Uses Left\n2 More In Storage");
    EXPECT_EQ(pick.GetItemInfo(false), d + "\n3 Uses Left");
    // Two uses fit in a single pickaxe, so the storage line is dropped.
    EXPECT_EQ(ItemData::Create(91, 2, 0).GetItemInfo(true), d + "\n2 Uses Left");

    ItemData ball = ItemData::Create(8, 14, 0);
    // Here the quantity itself is the number of uses left, with no split into several balls.
    EXPECT_EQ(ball.GetItemInfo(true), ball.description + "\n14 Uses Left");
    EXPECT_EQ(ball.GetItemInfo(false), ball.description + "\n20 Uses Left");

    hooks->now = 1000000;
    // For this item the quantity is an expiry time in seconds, so 7200 past the clock reads as 2
    // hours. The clock must be set before the text is requested.
    ItemData remote = ItemData::Create(13, 1000000 + 7200, 0);
    EXPECT_EQ(remote.GetItemInfo(true), remote.description + "\n2 hours Left");
    EXPECT_EQ(remote.GetItemInfo(false), remote.description);
    // One second before the clock, so the item has expired.
    remote.quantity = 999999;
    EXPECT_EQ(remote.GetItemInfo(true), remote.description + "\nTIME EXPIRED");

    // An ordinary consumable gets no usage line.
    EXPECT_EQ(ItemData::Create(2, 3, 0).GetItemInfo(true), ItemData::Create(2, 3, 0).description);
    EXPECT_FALSE(ItemData::Create(11, 1, 0).IsDraggable());
    EXPECT_FALSE(ItemData::Create(14, 1, 0).IsDraggable());
    EXPECT_TRUE(ItemData::Create(1, 1, 0).IsDraggable());
}

TEST_F(ItemDataTest, EquipmentSeedCarriesRarity) {
    // The number is rarity x 100,000,000 + seed, so 312345678 splits into rarity 3 and seed
    // 12345678. The next arguments are slot 1 and runner 44.
    ItemData piece = ItemData::CreateEquipment(5001, 3 * 100000000 + 12345678, 1, 44, 1700000000);
    EXPECT_EQ(piece.rarity, 3);
    EXPECT_EQ(piece.seed, 12345678);
    EXPECT_EQ(piece.itemType, 3);
    EXPECT_EQ(piece.itemIconID, 16);
    EXPECT_EQ(piece.runnerID, 44);
    EXPECT_FALSE(piece.stackable);
    // Rolls 76 (Life), 40 (Trainability), 65 (Prize Money), then the requirement.
    ASSERT_EQ(piece.bonuses.size(), 3u);
    EXPECT_EQ(piece.bonuses[0].statName, "Life");
    EXPECT_EQ(piece.bonuses[1].statName, "Trainability");
    EXPECT_EQ(piece.bonuses[2].statName, "Prize Money");
    EXPECT_EQ(piece.req, 2);
    EXPECT_EQ(piece.itemName, "Rare Blanket of Riches");
    EXPECT_EQ(piece.statColor, "46662D");
    EXPECT_EQ(piece.GetReqIcon(), "<sprite name=female>");
    // The same seed gives the same piece.
    ItemData again = ItemData::CreateEquipment(1, 3 * 100000000 + 12345678, 1, 0, 0);
    // Item id, runner and time differ between the two pieces, so equal effects show that the
    // bonuses do not depend on them.
    EXPECT_EQ(again.GetEffects(","), piece.GetEffects(","));
    // The slot picks the icon: 1 gives 16, 2 gives 12 and 3 gives 15.
    EXPECT_EQ(ItemData::CreateEquipment(1, 5, 2, 0, 0).itemIconID, 12);
    EXPECT_EQ(ItemData::CreateEquipment(1, 5, 3, 0, 0).itemIconID, 15);
}

TEST_F(ItemDataTest, BlankFirstRollEndsThePiece) {
    // Seed 7 rolls above 80 first.
    ItemData piece = ItemData::CreateEquipment(1, 5 * 100000000 + 7, 3, 0, 0);
    // Even the highest rarity used here gets no bonus once the first roll is blank. With no main
    // bonus, the name stops after "of " and the colour stays white.
    EXPECT_TRUE(piece.bonuses.empty());
    EXPECT_EQ(piece.req, 0);
    EXPECT_EQ(piece.itemName, "Legendary Collar of ");
    EXPECT_EQ(piece.statColor, "FFFFFF");
}

TEST_F(ItemDataTest, RepeatedStatIsMerged) {
    // Seed 175 rolls Focus twice: 13 + 2*2 and 9 + 2*1.
    ItemData piece = ItemData::CreateEquipment(1, 2 * 100000000 + 175, 2, 0, 0);
    // The rolls are worth 17 and 11. They are added into one entry of 28 instead of two Focus
    // lines.
    ASSERT_EQ(piece.bonuses.size(), 1u);
    EXPECT_EQ(piece.bonuses[0].statType, 3);
    EXPECT_EQ(piece.bonuses[0].amount, 28);
    EXPECT_EQ(piece.req, 0);  // only rare and better pieces have a requirement
    EXPECT_EQ(piece.itemName, "Uncommon Goggles of Concentration");
    EXPECT_EQ(piece.GetEffects(", "), "+28" + kNbsp + "Focus");
}

TEST_F(ItemDataTest, MainBonusPicksTheTitle) {
    auto name = [](std::vector<ItemBonusData> bonuses, int32_t rarity, int32_t slot) {
        ItemData item;
        item.itemType = 3;
        item.rarity = rarity;
        item.slot = slot;
        item.bonuses = std::move(bonuses);
        // GetItemProcName also sets statColor, so it runs in its own statement before the colour
        // is read. In a single expression the order of the two would not be fixed.
        std::string n = item.GetItemProcName();
        return n + "|" + item.statColor;
    };
    // The largest number does not simply win: Strength 5 beats Focus 14, and Life 8 beats Focus 15
    // but loses to Focus 17. The position in the list does not decide it either, as the winner is
    // second here and first in the Life case.
    EXPECT_EQ(name({{"Focus", 3, 14}, {"Strength", 1, 5}}, 3, 1), "Rare Blanket of Might|D05C71");
    EXPECT_EQ(name({{"Strength", 1, 5}, {"Prize Money", 7, 2}}, 2, 2),
              "Uncommon Goggles of Riches|46662D");
    EXPECT_EQ(name({{"Life", 10, 8}, {"Focus", 3, 15}}, 1, 3), "Common Collar of Longevity|feffe3");
    EXPECT_EQ(name({{"Focus", 3, 17}, {"Life", 10, 8}}, 4, 1),
              "Epic Blanket of Concentration|5CD571");
    EXPECT_EQ(name({}, 5, 2), "Legendary Goggles of |FFFFFF");
    ItemData food = ItemData::Create(1, 1, 0);
    // Food is not equipment, so it has no generated name.
    EXPECT_EQ(food.GetItemProcName(), "");
}

TEST_F(ItemDataTest, BonusTexts) {
    // Types 7 and 9 are shown as percentages, while Focus is a plain number.
    EXPECT_EQ((ItemBonusData{"Prize Money", 7, 5}).GetAmount(), "5%");
    EXPECT_EQ((ItemBonusData{"Feeding", 9, 12}).GetAmount(), "12%");
    EXPECT_EQ((ItemBonusData{"Focus", 3, 7}).GetAmount(), "7");
    // This is the title word used in item names, which can differ from statName: type 1 is
    // Strength on the bonus but Might in the name. Types 0 and 11 lie outside the table and give
    // an empty string.
    EXPECT_EQ(ItemData::GetBonusName(9), "Health");
    EXPECT_EQ(ItemData::GetBonusName(1), "Might");
    EXPECT_EQ(ItemData::GetBonusName(0), "");
    EXPECT_EQ(ItemData::GetBonusName(11), "");
    ItemData item;
    item.bonuses = {{"Focus", 3, 7}, {"Prize Money", 7, 4}};
    EXPECT_EQ(item.GetEffects("\n"), "+7" + kNbsp + "Focus\n+4%" + kNbsp + "Prize Money");
    EXPECT_EQ(ItemData::storageCosts[2], 5000);
    EXPECT_EQ(ItemData::storageCosts[14], 210000);
}

}  // namespace
}  // namespace mw
