/*
 * Feeds JSON replies into race records and checks the fields, texts, turn logic and cache lookups
 * that result. RaceData::Create builds a record from a reply and Populate can be repeated on it as
 * later replies add keys: a details seed (did) fills the boxes and puts the race in the cache, and
 * a result seed (rid) draws the finish. Status and version can hold these steps back. The player
 * id, the clock and the list of racing hounds come from the fixture's hooks.
 */
#include <gtest/gtest.h>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class RaceRecordTest : public test::RaceFixture {};

// Builds the positional array form of a hound: id, name, owner id, owner name, gender, three
// colours, reflexes, score and weight. The position alone gives a value its meaning, so the order
// can't change.
JSONObject HoundElement(int64_t id, int64_t owner, int64_t score) {
    return JSONObject::array({id, "Hound " + std::to_string(id), owner, "Owner", 2, 0xFF8000,
                              0x00FF00, 0x0000FF, 77, score, 31});
}

TEST_F(RaceRecordTest, PopulateReadsEveryKey) {
    // Makes the local player the owner of hound 7, which is why runnerEntered becomes 7 and not 8.
    hooks->playerID = 42;
    JSONObject j = {{"id", "123045"},
                    {"rt", "1700000100"},
                    {"v", "1.6"},
                    {"g", "-1"},
                    {"st", "2"},
                    {"b", JSONObject::array({HoundElement(7, 42, 50000), HoundElement(8, 43, 0)})},
                    {"m", "match-1"},
                    {"s", "1"},
                    {"rn", "Owner\\'s \\\"Cup\\\" \\/ 1"},
                    {"req", "{\\\"grade\\\":\\\"3\\\",\\\"minAge\\\":2}"},
                    {"ef", 2500},
                    {"ow", 17},
                    {"bb", "line one\\nline two"}};
    auto race = RaceData::Create(j);
    EXPECT_EQ(race->raceID, 123045);
    // The short id keeps only the low digits of the full one, here 45 out of 123045.
    EXPECT_EQ(race->shortRaceID, 45);
    EXPECT_EQ(race->raceTime, 1700000100);
    EXPECT_EQ(race->version, 1.6f);
    EXPECT_EQ(race->grade, 6);  // a negative grade is the maiden grade
    EXPECT_EQ(race->status, 2);
    EXPECT_EQ(race->pvpMatchID, "match-1");
    EXPECT_EQ(race->pvpMatchState, 1);
    // Escaped double quotes and slashes are unescaped, but the backslash before the apostrophe
    // stays.
    EXPECT_EQ(race->raceName, "Owner\\'s \"Cup\" / 1");
    // A race with its own name shows that name in place of a track location.
    EXPECT_EQ(race->location, *race->raceName);
    ASSERT_TRUE(race->req);
    // The requirements arrive as JSON text inside a string, so the quotes are unescaped before
    // parsing. Types survive: "3" stays a string and 2 a number.
    EXPECT_EQ(race->req->dump(), R"({"grade":"3","minAge":2})");
    EXPECT_EQ(race->entryFee, 2500);
    EXPECT_EQ(race->owner, 17);
    EXPECT_EQ(race->bigBets, "line one\nline two");
    ASSERT_EQ(race->playerRunners.size(), 2u);
    EXPECT_EQ(race->runnerEntered, 7);
    EXPECT_EQ(race->pvpCreatedBy, 42);
    const RunnerRaceData& first = *race->playerRunners[0];
    // The score sent with a player's hound is taken over as its weighting in the draw.
    EXPECT_EQ(first.weighting, 50000.0f);
    EXPECT_EQ(first.runnerData->name, "Hound 7");
    EXPECT_EQ(first.runnerData->ownerID, 42);
    EXPECT_EQ(first.runnerData->reflexes, 77);
    EXPECT_EQ(first.runnerData->weight, 31.0f);
    // 0xFF8000 splits into red 255, green 128 and blue 0, each divided by 255, and alpha is 1.
    EXPECT_EQ(first.runnerData->color1, (HoundColor{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // Without did nothing is generated and nothing cached.
    EXPECT_FALSE(race->detailsProcessed);
    EXPECT_EQ(RaceData::CachedCount(), 0u);
}

TEST_F(RaceRecordTest, RepopulatingDrawsTheResultOnceAndKeepsTheFirstCachedRecord) {
    JSONObject j = {{"id", "77"}, {"g", "5"}, {"v", "1.6"}, {"st", "2"}, {"did", 123456}};
    auto race = RaceData::Create(j);
    // The details seed is enough to enter the cache; the race has no result yet.
    EXPECT_EQ(RaceData::GetCached(77), race);
    EXPECT_FALSE(race->winProcessed);

    // Seeds may come as a number, like did above, or as a string.
    j["rid"] = "654321";
    race->Populate(j);
    // This is the same order as for race 9001 in the outcome tests, so the seeds and grade decide
    // the result and the race id does not.
    EXPECT_EQ(race->GetWinnerOrder(), "1,7,8,6,4,2,5,3,");
    auto first = race->positions;
    race->Populate(j);
    // The same entry objects are still in place, so pointers that a caller kept from the first
    // draw remain part of the race.
    EXPECT_EQ(race->positions, first);

    auto other = RaceData::Create(j);  // a second record for the same id
    // The first record cached for an id stays. The newcomer is complete and usable, but lookups
    // don't return it.
    EXPECT_EQ(RaceData::GetCached(77), race);
    EXPECT_EQ(RaceData::GetCached(std::string("77")), race);
    EXPECT_EQ(RaceData::GetCached(JSONObject{{"id", "77"}}), race);
    // Text that is no number finds nothing.
    EXPECT_EQ(RaceData::GetCached(std::string("x")), nullptr);
    EXPECT_EQ(other->GetWinnerOrder(), race->GetWinnerOrder());
}

TEST_F(RaceRecordTest, OpenRaceGetsEntryDetailsOnlyAndHoldsEachHoundOnce) {
    JSONObject j = {{"id", "78"},      {"g", "5"},
                    {"v", "1.6"},      {"st", "0"},
                    {"did", "123456"}, {"b", JSONObject::array({HoundElement(1, 5, 900)})}};
    auto race = RaceData::Create(j);
    // With status 0 the seed already yields the location, while the boxes wait until the race
    // leaves that status.
    EXPECT_EQ(race->location, "Seaville Valley");
    EXPECT_FALSE(race->detailsProcessed);
    race->Populate(j);
    // The second reply repeats hound 1, which must not be appended again, or it would take two
    // boxes later.
    EXPECT_EQ(race->playerRunners.size(), 1u);
    // Leaving status 0 lets the same seed generate the full race, now with the player's hound
    // among the eight.
    j["st"] = "2";
    race->Populate(j);
    EXPECT_TRUE(race->detailsProcessed);
    int players = 0;
    for (const auto& entry : race->barriers)
        players += entry->runnerData->id == 1 ? 1 : 0;
    EXPECT_EQ(players, 1);
}

TEST_F(RaceRecordTest, NewerVersionFromJsonStaysUngenerated) {
    auto race = RaceData::Create({{"id", "79"}, {"v", "1.7"}, {"did", 5}, {"rid", 6}});
    EXPECT_FALSE(race->detailsProcessed);
    EXPECT_FALSE(race->winProcessed);
    // Caching goes with generated details, so a version this code can't generate is left out even
    // though did is present.
    EXPECT_EQ(RaceData::GetCached(79), nullptr);
}

TEST_F(RaceRecordTest, MalformedHoundElementsAreSkipped) {
    JSONObject j = {
        {"b", JSONObject::array({JSONObject::array({1, "short"}), "x", HoundElement(3, 1, 10)})}};
    auto race = RaceData::Create(j);
    ASSERT_EQ(race->playerRunners.size(), 1u);
    EXPECT_EQ(race->playerRunners[0]->runnerData->id, 3);
    EXPECT_EQ(race->playerRunners[0]->runnerData->weight, 31.0f);
}

TEST_F(RaceRecordTest, Texts) {
    RaceData race;
    race.location = "Hawkford Valley";
    race.raceLength = 450;
    race.grade = 6;
    EXPECT_EQ(race.GetGradeLetter(), "M");
    EXPECT_EQ(race.GetGradeText(), "[M]");
    EXPECT_EQ(race.TrackInfo(), "Hawkford Valley [M] 450m");
    race.grade = 3;
    EXPECT_EQ(race.GetGradeLetter(), "3");
    EXPECT_EQ(race.GetGradeText(), "[G3]");
    EXPECT_EQ(race.GetGrade(), "<sprite name=\"grade-3\">");
    EXPECT_EQ(race.TrackCondition(), "Normal");
    race.trackCondition = 1;
    EXPECT_EQ(race.TrackCondition(), "Wet");
    race.shortRaceID = 12;
    EXPECT_EQ(race.GetShortRaceDesc().rfind("Race #12 - 450m Wet - ", 0), 0u);
    // The clock part is checked only by its width, so the test doesn't depend on which time of day
    // is printed.
    EXPECT_EQ(race.GetShortRaceDesc().size(), std::string("Race #12 - 450m Wet - 00:00:00").size());

    race.entryFee = 12500;
    // The first argument separates requirements and the second parts a label from its value. With
    // a single requirement no separator is added at the end.
    EXPECT_EQ(race.GetRequirements("\n", ": "), "Entry Fee: <sprite=0>12,500");
    race.req = JSONObject{{"Grade", "3"}, {"Min Age", 2}};
    EXPECT_EQ(race.GetRequirements("\n", ": "),
              "Entry Fee: <sprite=0>12,500\nGrade: 3\nMin Age: 2");

    race.raceID = 5;
    race.dseed = 6;
    race.rseed = 7;
    // The keys come out in the order they were written, not sorted, so adding or moving a key
    // changes this text.
    EXPECT_EQ(race.ToJSON().dump(), R"({"raceID":5,"did":6,"rid":7,"grade":3})");
}

TEST_F(RaceRecordTest, TurnAndOpponent) {
    hooks->playerID = 10;
    struct Case {
        int32_t state, createdBy;
        bool myTurn;
    };
    // The local player is 10. The creator moves in states 0 and 4 and the other side in states 1
    // and 2. In states 3 and -1 nobody has a turn, as the last two rows show.
    const Case cases[] = {{0, 10, true}, {1, 11, true},  {1, 10, false}, {2, 11, true},
                          {4, 10, true}, {4, 11, false}, {3, 10, false}, {-1, 11, false}};
    RaceData race;
    for (const auto& c : cases) {
        race.pvpMatchState = c.state;
        race.pvpCreatedBy = c.createdBy;
        EXPECT_EQ(race.IsMyTurn(), c.myTurn) << c.state << " " << c.createdBy;
    }
    EXPECT_EQ(race.GetOpponent(), nullptr);
    auto mine = std::make_shared<RunnerData>();
    mine->ownerID = 10;
    auto theirs = std::make_shared<RunnerData>();
    theirs->ownerID = 11;
    // The search has to pass over empty boxes, this hound with the default owner and the player's
    // own before it reaches the one in box 6.
    race.barriers[1] = std::make_shared<RunnerRaceData>(std::make_shared<RunnerData>());
    race.barriers[2] = std::make_shared<RunnerRaceData>(mine);
    race.barriers[5] = std::make_shared<RunnerRaceData>(theirs);
    EXPECT_EQ(race.GetOpponent(), theirs);
}

TEST_F(RaceRecordTest, CacheQueries) {
    hooks->now = 1000;
    // The starts are 950, 1010 and 1130 with the clock at 1000, and id 102 is left out so that the
    // walk has to step over a gap.
    for (int64_t id : {100, 101, 103}) {
        auto race = RaceData::Create({{"id", std::to_string(id)},
                                      {"rt", std::to_string(950 + (id - 100) * 60)},
                                      {"did", 1}});
        (void)race;
    }
    EXPECT_EQ(RaceData::GetNextRaceFromCache(100, 0)->raceID, 101);
    // The race must start more than 60 seconds from now, after 1060, so 101 at 1010 is too soon
    // and 103 is found.
    EXPECT_EQ(RaceData::GetNextRaceFromCache(100, 60)->raceID, 103);
    EXPECT_EQ(RaceData::GetNextRaceFromCache(104, 0), nullptr);
    // No cached race starts after 2000, so the walk ends with null.
    EXPECT_EQ(RaceData::GetNextRaceFromCache(100, 1000), nullptr);

    auto hound = std::make_shared<RunnerData>();
    hound->id = 555;
    hound->state = 1;
    hound->enteredIn = 101;
    // PopulateEnteredRunners goes from hounds to races: enteredIn 101 marks the cached race 101
    // and leaves 100 untouched.
    hooks->racing = {hound};
    RaceData::PopulateEnteredRunners();
    EXPECT_EQ(RaceData::GetCached(101)->runnerEntered, 555);
    EXPECT_EQ(RaceData::GetCached(100)->runnerEntered, 0);
    RaceData::ClearCachedRunnersEntered();
    EXPECT_EQ(RaceData::GetCached(101)->runnerEntered, 0);
}

}  // namespace
}  // namespace mw
