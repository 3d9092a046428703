/*
 * Exercises the lists a Player keeps in memory: items, equipment and hounds. Server replies fill
 * and sort the first two, and the operations then search them in list order, which decides the
 * outcome when ids repeat. The players are built without a data folder, since nothing here is
 * saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Player.h"
#include "core/Utils.h"

namespace mw {
namespace {

// Keeps the list order, so one comparison checks both content and sorting.
std::vector<int32_t> Ids(const std::vector<ItemData>& list) {
    std::vector<int32_t> ids;
    for (const ItemData& i : list)
        ids.push_back(i.itemID);
    return ids;
}

TEST(PlayerItems, ReplyListsAreReadAndSorted) {
    Player p(nullptr);
    p.GetItems(json::Parse(R"({"items":[{"i":1,"q":3,"iu":"900"},{"i":11,"q":50,"iu":901},
                                         {"i":5,"q":"2","iu":902}]})"));
    EXPECT_EQ(Ids(p.items), (std::vector<int32_t>{11, 5, 1}));  // highest id first
    EXPECT_EQ(p.items[2].quantity, 3);
    EXPECT_EQ(p.items[1].quantity, 2);
    EXPECT_EQ(p.items[2].itemUserID, 900);
    EXPECT_EQ(p.items[2].itemName, "Bulk Chow");  // filled from the catalogue

    // Numbers may arrive as strings, like the "77" here. Id 20 comes first with slot 1; ids 10 and
    // 30 share slot 3 and are ordered by id. The s value 200000001 gives rarity 2.
    p.GetEquipment(json::Parse(R"({"equipment":[
        {"ie":30,"s":112345,"slot":3,"rid":0,"last":0},
        {"ie":20,"s":200000001,"slot":1,"rid":"77","last":5},
        {"ie":10,"s":3,"slot":3,"rid":77,"last":6}]})"));
    EXPECT_EQ(Ids(p.equipment), (std::vector<int32_t>{20, 10, 30}));  // slot, then id
    EXPECT_EQ(p.equipment[0].rarity, 2);
    EXPECT_EQ(p.equipment[0].runnerID, 77);
    EXPECT_EQ(Ids(p.GetItemsOnRunner(77)), (std::vector<int32_t>{20, 10}));
    EXPECT_TRUE(p.GetItemsOnRunner(5).empty());

    // A reply without the list leaves what the player has.
    p.GetItems(json::Parse(R"({"success":1})"));
    EXPECT_EQ(p.items.size(), 3u);
}

TEST(PlayerItems, OperationsActOnTheFirstMatchInListOrder) {
    Player p(nullptr);
    for (int32_t id : {4, 7, 4}) {
        ItemData piece;
        piece.itemID = id;
        piece.slot = 2;
        piece.runnerID = 9;
        p.equipment.push_back(piece);
    }
    // Moving the third piece to slot 3 makes it distinguishable from the first, which has the same
    // id 4.
    p.equipment[2].slot = 3;
    EXPECT_TRUE(p.SetEquipmentLocation(4, 55, 1234));
    EXPECT_EQ(p.equipment[0].runnerID, 55);
    EXPECT_EQ(p.equipment[0].lastEquip, 1234);
    EXPECT_EQ(p.equipment[2].runnerID, 9);
    EXPECT_FALSE(p.SetEquipmentLocation(99, 1, 1));

    EXPECT_TRUE(p.RemoveItemFromSlot(3, 9));
    EXPECT_EQ(p.equipment[2].runnerID, 0);
    // The first removal set the piece's runner to 0, so slot 3 of runner 9 no longer matches.
    EXPECT_FALSE(p.RemoveItemFromSlot(3, 9));

    EXPECT_TRUE(p.DestroyEquipment(4));
    EXPECT_EQ(Ids(p.equipment), (std::vector<int32_t>{7, 4}));
    EXPECT_EQ(p.equipment[1].slot, 3);  // the second piece with id 4 is still there
    EXPECT_FALSE(p.DestroyEquipment(99));

    p.items = {ItemData::Create(2, 5, 1), ItemData::Create(2, 8, 2)};
    EXPECT_TRUE(p.AdjustItemQuantity(2, -2));
    EXPECT_EQ(p.items[0].quantity, 3);
    EXPECT_EQ(p.items[1].quantity, 8);
    EXPECT_FALSE(p.AdjustItemQuantity(3, 1));
    // The result points into the items vector, so it must not be kept across a change that
    // reallocates the list.
    EXPECT_EQ(p.GetItem(2), &p.items[0]);
    EXPECT_EQ(p.GetItem(3), nullptr);
}

TEST(PlayerItems, TimedItemIsActiveOnlyBeforeItRunsOut) {
    Utils::SetDeviceClock([] { return int64_t{5000}; });
    Utils::TimeSync(10000);  // server clock at 10,000
    Player p(nullptr);
    // For these timed items the quantity field holds the time at which they run out, not a count.
    p.items = {ItemData::Create(11, 10000, 1), ItemData::Create(13, 9999, 2),
               ItemData::Create(13, 10001, 3)};
    EXPECT_FALSE(p.HasItemActive(11));  // equal to the server time: run out
    EXPECT_TRUE(p.HasItemActive(13));   // any entry still running counts
    EXPECT_FALSE(p.HasItemActive(4));
    // The device clock is shared by the whole process; left fixed, it would reach later tests.
    Utils::SetDeviceClock({});
}

TEST(PlayerItems, RunnerListsByStateFatigueAndAge) {
    Player p(nullptr);
    auto hound = [&](int64_t id, int32_t state, int32_t fatigue, int32_t age, int64_t entered) {
        auto r = std::make_shared<RunnerData>();
        r->id = id;
        r->state = state;
        r->fatigue = fatigue;
        r->age = age;
        r->enteredIn = entered;
        p.runners.push_back(r);
    };
    // The pairs mark the limits: fatigue 11 is enough and 10 is not, age 1 is enough and 0 is not.
    hound(1, 0, 11, 1, 0);   // available
    hound(2, 0, 10, 3, 0);   // too tired
    hound(3, 0, 50, 0, 0);   // a puppy
    hound(4, 1, 50, 2, 88);  // racing
    hound(5, 1, 50, 2, 0);   // racing state but no race
    hound(6, 0, 90, 4, 0);   // available
    auto ids = [](const std::vector<std::shared_ptr<RunnerData>>& list) {
        std::vector<int64_t> out;
        for (const auto& r : list)
            out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(ids(p.GetAvailableRunners()), (std::vector<int64_t>{1, 6}));
    EXPECT_EQ(ids(p.GetRacingRunners()), (std::vector<int64_t>{4}));
    EXPECT_EQ(p.GetRunner(3), p.runners[2]);
    EXPECT_EQ(p.GetRunner(42), nullptr);
}

}  // namespace
}  // namespace mw
