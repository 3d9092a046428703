/*
 * Runs the race draw on fixed seeds and compares the finishing order, exotic prices, position
 * lookup, weighted pick and prize money with known values. WorkedRace generates the details of one
 * race, GenerateRaceWin then turns a result seed into the order held in positions, and the winner
 * string, the exotics and the position lookup are read from that order. Messages, warnings and log
 * lines raised on the way are read back from the fixture's hooks.
 */
#include <gtest/gtest.h>

#include "race/RaceData.h"
#include "race/RaceWinTesting.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class RaceOutcomeTest : public test::RaceFixture {
protected:
    // Grade and version must be set before GenerateRaceDetails: the hounds get the race's grade,
    // and a version above 1.6 generates nothing. The fixed seed makes each call return an equal
    // but separate race, so one test can't disturb another.
    std::shared_ptr<RaceData> WorkedRace() {
        auto race = std::make_shared<RaceData>();
        race->raceID = 9001;
        race->grade = 5;
        race->version = 1.6f;
        race->GenerateRaceDetails(123456);
        return race;
    }
};

// Gives box numbers (1 to 8) from the winner to the last hound, whereas barriers is indexed from
// 0, so box 3 is barriers[2].
std::vector<int32_t> Order(const RaceData& race) {
    std::vector<int32_t> out;
    for (const auto& p : race.positions)
        out.push_back(p->barrier);
    return out;
}

TEST_F(RaceOutcomeTest, ResultSeed654321) {
    auto race = WorkedRace();
    race->GenerateRaceWin(654321, false);
    ASSERT_TRUE(race->winProcessed);
    EXPECT_EQ(race->rseed, 654321);
    EXPECT_EQ(Order(*race), (std::vector<int32_t>{1, 7, 8, 6, 4, 2, 5, 3}));
    EXPECT_EQ(race->GetWinnerOrder(), "1,7,8,6,4,2,5,3,");

    const RunnerRaceData& box1 = *race->barriers[0];
    // These floats are compared exactly, without a tolerance. Reordering the arithmetic or the
    // random draws behind them shows up here even when the finishing order stays the same.
    EXPECT_EQ(box1.jump, 0.911f);
    EXPECT_EQ(box1.scen, 27);
    EXPECT_EQ(box1.time, 31.501001f);
    EXPECT_EQ(race->barriers[2]->time, 34.201435f);
    EXPECT_EQ(race->positions.back(), race->barriers[2]);

    race->CalculateExotics();
    EXPECT_EQ(race->quin, 116.3f);
    EXPECT_EQ(race->tri, 379.93f);
    // Computed once.
    race->positions[0]->odds1 = 1.0f;
    // The winner's odds have just been changed to 1.0, so a price worked out again from the odds
    // would no longer be 116.3.
    race->CalculateExotics();
    EXPECT_EQ(race->quin, 116.3f);
}

TEST_F(RaceOutcomeTest, SeedAppliedTwiceOrReplacedAfterTheDrawChangesNothing) {
    auto race = WorkedRace();
    race->GenerateRaceWin(654321, false);
    // The copied vector holds shared pointers, so the later comparison checks for the same entry
    // objects in the same order, not merely equal values.
    auto first = race->positions;
    race->GenerateRaceWin(654321, false);
    race->GenerateRaceWin(111, false);
    EXPECT_EQ(race->positions, first);
    EXPECT_EQ(race->rseed, 654321);
    EXPECT_TRUE(hooks->messages.empty());
}

TEST_F(RaceOutcomeTest, DifferentSecondSeedBeforeTheDrawIsReported) {
    auto race = WorkedRace();
    race->rseed = 111;  // a seed that was announced but never drawn
    race->GenerateRaceWin(654321, true);
    ASSERT_EQ(hooks->messages.size(), 1u);
    EXPECT_EQ(hooks->messages[0].first, "ERROR");
    EXPECT_EQ(hooks->messages[0].second,
              "rs 111 overwritten with 654321 please report this issue with a screenshot");
    // The order equals that of a race that never had seed 111, so the replaced seed leaves no
    // trace in the draw.
    EXPECT_EQ(Order(*race), (std::vector<int32_t>{1, 7, 8, 6, 4, 2, 5, 3}));
    // Debug logs the draw: seven picks, then the last hound without a draw.
    EXPECT_NE(std::find(hooks->logs.begin(), hooks->logs.end(), "GENERATE WIN for 9001"),
              hooks->logs.end());
    EXPECT_NE(std::find(hooks->logs.begin(), hooks->logs.end(), "Selecting 1 of 1"),
              hooks->logs.end());
}

TEST_F(RaceOutcomeTest, NoDrawForSeedZeroOrNewerVersion) {
    auto race = WorkedRace();
    // Seed 0 stands for a result that isn't known yet, so the race stays undrawn and the winner
    // string empty.
    race->GenerateRaceWin(0, false);
    EXPECT_FALSE(race->winProcessed);
    EXPECT_EQ(race->GetWinnerOrder(), "");
    race->version = 1.7f;
    race->GenerateRaceWin(654321, false);
    EXPECT_FALSE(race->winProcessed);
    // The refused seed isn't stored either, so the race still counts as having no result seed.
    EXPECT_EQ(race->rseed, 0);
    EXPECT_EQ(hooks->warnings.size(), 1u);
    race->CalculateExotics();  // nothing to compute from
    EXPECT_EQ(race->quin, 0.0f);
}

// Positions count from 1. The value 0 covers a race not yet drawn, a hound that isn't in it and a
// null pointer.
TEST_F(RaceOutcomeTest, PositionOfAHoundIsByIdentity) {
    auto race = WorkedRace();
    auto winner = race->barriers[0]->runnerData;
    EXPECT_EQ(race->GetRunnerPositionInRace(winner), 0);
    race->GenerateRaceWin(654321, false);
    EXPECT_EQ(race->GetRunnerPositionInRace(winner), 1);
    EXPECT_EQ(race->GetRunnerPositionInRace(race->barriers[2]->runnerData), 8);
    // The copy has the same id and fields as the winner but is another object, and the lookup
    // compares pointers.
    auto lookalike = std::make_shared<RunnerData>(*winner);
    EXPECT_EQ(race->GetRunnerPositionInRace(lookalike), 0);
    EXPECT_EQ(race->GetRunnerPositionInRace(nullptr), 0);
}

TEST_F(RaceOutcomeTest, WeightedWalkThatNeverReachesTheTargetTakesTheLast) {
    RunnerRaceData entries[3];
    entries[0].weighting = 3.0f;
    entries[1].weighting = 5.0f;
    entries[2].weighting = 2.0f;
    std::vector<RunnerRaceData*> remaining = {&entries[0], &entries[1], &entries[2]};
    // The running sums are 3, 8 and 10, and the pick is the first entry whose sum reaches the
    // target. A target of 3 therefore still takes index 0, while 4 takes index 1.
    EXPECT_EQ(RaceData::PickWeighted(remaining, 1.0f), 0u);
    EXPECT_EQ(RaceData::PickWeighted(remaining, 3.0f), 0u);
    EXPECT_EQ(RaceData::PickWeighted(remaining, 4.0f), 1u);
    EXPECT_EQ(RaceData::PickWeighted(remaining, 10.0f), 2u);
    EXPECT_EQ(RaceData::PickWeighted(remaining, 11.0f), 2u);  // drifted above the total
}

TEST_F(RaceOutcomeTest, PrizeMoneyByGradeAndPlace) {
    struct Case {
        int32_t grade;
        int32_t pve[4];
        int32_t pvp[4];
    };
    // Each paying grade splits its purse 65, 25 and 10 percent over three places, and PVP pays 1.2
    // times PVE. Grade 5 has a purse of 2000, so PVE pays 1300, 500 and 200, and a PVP win pays
    // 1300 x 1.2 = 1560.
    const Case cases[] = {
        {1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {2, {11700, 4500, 1800, 0}, {14040, 5400, 2160, 0}},
        {3, {5850, 2250, 900, 0}, {7020, 2700, 1080, 0}},
        {4, {2925, 1125, 450, 0}, {3510, 1350, 540, 0}},
        {5, {1300, 500, 200, 0}, {1560, 600, 240, 0}},
        {6, {650, 250, 100, 0}, {780, 300, 120, 0}},
        {7, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    RaceData race;
    for (const auto& c : cases) {
        race.grade = c.grade;
        for (int pos = 1; pos <= 4; ++pos) {
            race.raceType = RaceType::PVE;
            EXPECT_EQ(race.GetRacePayout(pos), c.pve[pos - 1]) << c.grade << " " << pos;
            race.raceType = RaceType::PVP_2P;
            EXPECT_EQ(race.GetRacePayout(pos), c.pvp[pos - 1]) << c.grade << " " << pos;
        }
    }
}

TEST_F(RaceOutcomeTest, PayoutSimulationOfAStrongHound) {
    // The bounds below are the second and first prizes of a grade 4 PVE race, so the average must
    // lie between always coming second and always winning.
    const double average = RaceWinTesting::Test(400, 7);
    // Far stronger than grade-4 computer hounds, it wins most races but not every one.
    EXPECT_GT(average, 1125.0);
    EXPECT_LT(average, 2925.0);
    ASSERT_GE(hooks->logs.size(), 2u);
    // Finding the text at index 0 with rfind(text, 0) is a starts-with check, which leaves the
    // amounts in the log line open.
    EXPECT_EQ(hooks->logs[hooks->logs.size() - 2].rfind("total prize", 0), 0u);
    EXPECT_EQ(hooks->logs.back().rfind("avg prize", 0), 0u);
    EXPECT_EQ(RaceData::CachedCount(), 0u);
    // Equal arguments must give exactly the same average, so no random state may carry over from
    // the first run.
    EXPECT_EQ(RaceWinTesting::Test(400, 7), average);
}

}  // namespace
}  // namespace mw
