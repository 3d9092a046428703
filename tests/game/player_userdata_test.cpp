/*
 * Checks that a user reply creates a cached record and that a later reply changes that same record
 * in place, so holders of the old pointer see the new values.
 */
#include <gtest/gtest.h>

#include "core/UserData.h"

namespace mw {
namespace {

TEST(PlayerUserData, CreateFillsAndUpdatesTheCachedRecord) {
    // The cache outlives a test, so this needs an id that no earlier test has used.
    EXPECT_EQ(UserData::GetCached(424242), nullptr);
    auto first = UserData::Create(json::Parse(R"({"uid":"424242","name":"Bob\\'s \\\"Pack\\\"",
        "prize_money":"12345678901","friends":1,"last_active_minutes":7,"rank":"4","cash":900,
        "pvp":"12.5","kennels":3,"dogs":[
            {"id":1,"name":"Rex","gender":1,"age":2,"color1":255,"color2":0,"color3":65280},
            {"id":2,"name":"no colours","gender":1,"age":2},
            {"id":3,"name":"Fly","gender":2,"age":1,"color1":1,"color2":2,"color3":3}]})"));
    ASSERT_EQ(UserData::GetCached(424242), first);
    // The backslash before a double quote is removed, while the one before the apostrophe stays.
    EXPECT_EQ(first->name, "Bob\\'s \"Pack\"");
    EXPECT_EQ(first->prizeMoney, 12345678901);
    EXPECT_TRUE(first->isFriend);
    EXPECT_EQ(first->lastActiveMinutes, 7);
    EXPECT_EQ(first->rank, 4);
    EXPECT_EQ(first->cash, 900);
    EXPECT_EQ(first->pvpScore, "12.5");
    EXPECT_EQ(first->kennels, 3);
    ASSERT_EQ(first->runners.size(), 2u);  // the hound without colours is skipped
    EXPECT_EQ(first->runners[1]->name, "Fly");
    EXPECT_EQ(first->runners[0]->ownerID, 424242);

    // A later reply for the same player updates the same record; absent keys stay.
    auto again = UserData::Create(json::Parse(R"({"uid":424242,"friends":0,"pvp":3,"dogs":[]})"));
    EXPECT_EQ(again, first);
    EXPECT_FALSE(first->isFriend);
    EXPECT_EQ(first->pvpScore, "3");
    EXPECT_EQ(first->name, "Bob\\'s \"Pack\"");
    // An empty list clears the hounds, whereas the missing name above left the old one.
    EXPECT_TRUE(first->runners.empty());
}

}  // namespace
}  // namespace mw
