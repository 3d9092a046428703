/*
 * Fixes what a seed must produce: track, place, field, box draw, scores and odds, so a change in
 * the order or number of random draws shows up as a wrong value. Tests make a bare race with
 * NewRace, may add players' hounds, and then generate. ID, grade and version have to be set before
 * that, because they decide the cache key, the candidate hounds and whether the race is accepted.
 * The last tests call the scoring and odds functions directly, without a seed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class RaceGenerationTest : public test::RaceFixture {};

std::shared_ptr<RaceData> NewRace(int32_t grade, float version, int64_t id = 500) {
    auto race = std::make_shared<RaceData>();
    race->raceID = id;
    race->grade = grade;
    race->version = version;
    return race;
}

// A hound with a nonzero id and a preset score. Computer hounds have id 0, which is how the tests
// tell them apart.
std::shared_ptr<RunnerRaceData> PlayerHound(int64_t id, float score) {
    auto runner = std::make_shared<RunnerData>();
    runner->id = id;
    runner->name = "Player " + std::to_string(id);
    runner->ownerID = 9;
    auto entry = std::make_shared<RunnerRaceData>(runner);
    entry->weighting = score;
    return entry;
}

TEST_F(RaceGenerationTest, DetailsSeed123456) {
    auto race = NewRace(5, 1.6f);
    race->GenerateRaceDetails(123456);

    EXPECT_EQ(race->raceLength, 575);
    EXPECT_EQ(race->trackCondition, 0);
    EXPECT_EQ(race->location, "Seaville Valley");
    // Position i holds the box given to the runner placed i-th, so the first one placed here
    // starts from box 3.
    EXPECT_EQ(race->barrierDrawList, (std::vector<int32_t>{3, 7, 8, 2, 4, 1, 6, 5}));
    EXPECT_EQ(race->scenerySeed, 379282);
    EXPECT_EQ(race->dseed, 123456);

    struct Box {
        const char* name;
        float score, odds1, odds2, odds3;
    };
    // Odds follow from a hound's share of the summed scores. The eight scores add up to 929762, so
    // Nugget's 225401 is a share of about 0.242, and 0.95 / 0.242 cut to one decimal is 3.9.
    const Box expected[8] = {
        {"Houndrambe", 45574, 19.3f, 9.1f, 5.6f},    {"Snoozey Lucy", 122366, 7.2f, 3.5f, 2.3f},
        {"Chew Barker", 99040, 8.9f, 4.3f, 2.7f},    {"Barky McBarkface", 120279, 7.3f, 3.6f, 2.3f},
        {"Phoebe", 75244, 11.7f, 5.6f, 3.5f},        {"Lucky Titan", 94692, 9.3f, 4.5f, 2.9f},
        {"Brazen Bandit", 147166, 6.0f, 3.0f, 2.0f}, {"Nugget", 225401, 3.9f, 2.1f, 1.5f},
    };
    for (int box = 1; box <= 8; ++box) {
        const auto& entry = race->barriers[box - 1];
        const Box& want = expected[box - 1];
        SCOPED_TRACE(box);
        ASSERT_TRUE(entry);
        // Entries are stored by box and not in order of drawing, so barriers[0] is box 1.
        EXPECT_EQ(entry->barrier, box);
        EXPECT_EQ(entry->runnerData->name, want.name);
        EXPECT_EQ(entry->weighting, want.score);
        EXPECT_EQ(entry->odds1, want.odds1);
        EXPECT_EQ(entry->odds2, want.odds2);
        EXPECT_EQ(entry->odds3, want.odds3);
    }
    EXPECT_EQ(RaceData::GetCached(500), race);
}

TEST_F(RaceGenerationTest, EntryDetailsDrawOnlyLengthConditionAndPlace) {
    auto race = NewRace(5, 1.6f);
    // The short call leaves detailsProcessed unset and the boxes empty, but already caches the
    // race.
    race->GenerateRaceEntryDetails(123456);
    EXPECT_EQ(race->raceLength, 575);
    EXPECT_EQ(race->location, "Seaville Valley");
    EXPECT_FALSE(race->detailsProcessed);
    EXPECT_FALSE(race->barriers[0]);
    EXPECT_EQ(RaceData::GetCached(500), race);
    // The full generation of the same record still runs afterwards.
    race->GenerateRaceDetails(123456);
    // The same scenery seed as in a single full generation, so the draws of the short call did not
    // shift the later ones.
    EXPECT_EQ(race->scenerySeed, 379282);
}

TEST_F(RaceGenerationTest, GeneratingTwiceDoesNothingEvenWithAnotherSeed) {
    auto race = NewRace(5, 1.6f);
    race->GenerateRaceDetails(123456);
    // The first call has marked the race as processed, so this one returns without touching it.
    race->GenerateRaceDetails(999);
    EXPECT_EQ(race->dseed, 123456);
    // A second pass that appended its draw would leave more than eight boxes here.
    EXPECT_EQ(race->barrierDrawList.size(), 8u);
    EXPECT_EQ(race->scenerySeed, 379282);
}

TEST_F(RaceGenerationTest, NewerVersionIsNeitherGeneratedNorCached) {
    // Version 1.6 is accepted and 1.7 is not. The refusal leaves length and cache untouched and
    // logs one warning.
    auto race = NewRace(5, 1.7f);
    race->GenerateRaceDetails(123456);
    EXPECT_FALSE(race->detailsProcessed);
    EXPECT_EQ(race->raceLength, 0);
    EXPECT_EQ(RaceData::GetCached(500), nullptr);
    EXPECT_EQ(hooks->warnings,
              std::vector<std::string>{"Race version is newer than the client supports"});
    // A build that supports it can generate the same record later.
    race->version = 1.6f;
    race->GenerateRaceDetails(123456);
    EXPECT_EQ(race->location, "Seaville Valley");
}

TEST_F(RaceGenerationTest, CandidatesByGradeAndVersion) {
    struct Case {
        int32_t grade;
        float version;
        size_t count;
    };
    // The candidate list depends on the race's version: grade 5 has 10 hounds at 1.0 and 12 from
    // 1.1, and grade 2 has none before 1.6. The list feeds the random selection, so hounds added
    // without a version limit could change the field of existing races.
    const Case cases[] = {{5, 1.0f, 10}, {5, 1.1f, 12}, {5, 1.6f, 12}, {2, 1.5f, 0}, {2, 1.6f, 8},
                          {3, 1.4f, 8},  {4, 1.2f, 8},  {6, 1.1f, 8},  {6, 1.0f, 0}, {1, 1.6f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunnerData::GetNPCRunnersGrade(c.grade, c.version).size(), c.count)
            << "grade " << c.grade << " version " << c.version;
    }
    // The 12 hounds of grade 5 and 8 each of grades 2, 3, 4 and 6 make 44.
    EXPECT_EQ(RunnerData::NPCRunners().size(), 44u);
    // The trailing space belongs to the stored name and is compared exactly.
    EXPECT_EQ(RunnerData::NPCRunners()[32]->name, "Halcyon Moon ");
    EXPECT_EQ(RunnerData::NPCRunners()[0]->fatigue, 100);
    EXPECT_EQ(RunnerData::NPCRunners()[0]->happiness, 80);
}

TEST_F(RaceGenerationTest, GradeZeroRaceUsesMaidenHounds) {
    auto race = NewRace(0, 1.6f);
    race->GenerateRaceDetails(2024);
    // No hound is listed under grade 0, so such a race takes its field from grade 6.
    for (const auto& entry : race->barriers)
        EXPECT_EQ(entry->runnerData->grade, 6);
}

TEST_F(RaceGenerationTest, PlayersHoundsTakeTheFirstBoxesDrawnAndKeepTheDrawCount) {
    // A race with the same seed but no players' hounds serves as the yardstick. The different IDs
    // keep the two apart in the cache.
    auto plain = NewRace(5, 1.6f, 1);
    plain->GenerateRaceDetails(777);

    auto race = NewRace(5, 1.6f, 2);
    race->playerRunners = {PlayerHound(11, 5000), PlayerHound(12, 6000), PlayerHound(13, 7000)};
    race->GenerateRaceDetails(777);

    // Each player hound replaces a candidate draw with one discarded draw, so the box draw
    // and the scenery seed come out as in the race without them.
    EXPECT_EQ(race->barrierDrawList, plain->barrierDrawList);
    EXPECT_EQ(race->scenerySeed, plain->scenerySeed);
    // Generation moves the waiting hounds into boxes and empties the list.
    EXPECT_TRUE(race->playerRunners.empty());
    for (int i = 0; i < 3; ++i) {
        // The i-th player hound gets the i-th box drawn. Boxes count from 1, hence the minus 1.
        const auto& entry = race->barriers[race->barrierDrawList[i] - 1];
        EXPECT_EQ(entry->runnerData->id, 11 + i);
        EXPECT_EQ(entry->weighting, 5000.0f + 1000.0f * i);  // not re-scored
    }
    // The remaining five places go to computer hounds.
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(race->barriers[race->barrierDrawList[i] - 1]->runnerData->id, 0);
}

TEST_F(RaceGenerationTest, FieldWithoutCandidatesLeavesBoxesEmptyAndHasNoResult) {
    // No computer hound has grade 1: only players' hounds can fill such a race.
    auto race = NewRace(1, 1.6f);
    // Two hounds for eight boxes: the box draw still covers all eight and the scenery seed is
    // still drawn, but six boxes stay null. Code that walks barriers must therefore allow for null
    // entries.
    race->playerRunners = {PlayerHound(1, 100), PlayerHound(2, 200)};
    race->GenerateRaceDetails(4242);
    EXPECT_FALSE(race->HasFullField());
    EXPECT_EQ(race->barrierDrawList.size(), 8u);
    int filled = 0;
    for (const auto& entry : race->barriers)
        filled += entry ? 1 : 0;
    EXPECT_EQ(filled, 2);
    EXPECT_GT(race->scenerySeed, 0);
    // Without a full field no winner is worked out: the call logs an error and leaves the race
    // unprocessed and without positions.
    race->GenerateRaceWin(1234, false);
    EXPECT_FALSE(race->winProcessed);
    EXPECT_TRUE(race->positions.empty());
    EXPECT_FALSE(hooks->errors.empty());

    auto full = NewRace(1, 1.6f, 501);
    // Eight players' hounds fill the race without needing a candidate, and then a result can be
    // generated.
    for (int i = 1; i <= 8; ++i)
        full->playerRunners.push_back(PlayerHound(i, 100.0f * i));
    full->GenerateRaceDetails(4242);
    EXPECT_TRUE(full->HasFullField());
    full->GenerateRaceWin(1234, false);
    EXPECT_EQ(full->positions.size(), 8u);
}

TEST_F(RaceGenerationTest, RaceScoreWeightAndTrack) {
    // A hound of exactly 30 kg takes p - 0 on either track; a light hound suffers on a wet
    // track and a heavy one on normal ground.
    auto score = [](float weight, int32_t condition) {
        // A new race and hound per call, so two scores differ only through weight and track
        // condition.
        RaceData race;
        race.raceLength = 450;
        race.trackCondition = condition;
        race.version = 1.6f;
        auto runner = std::make_shared<RunnerData>();
        runner->weight = weight;
        runner->strength = 40;
        runner->endurance = 40;
        runner->reflexes = 60;
        runner->focus = 60;
        runner->age = 3;
        runner->fatigue = 100;
        runner->happiness = 80;
        RunnerRaceData entry(runner);
        entry.barrier = 4;
        return entry.getRaceScore(race);
    };
    EXPECT_EQ(score(30, 0), score(30, 1));
    EXPECT_LT(score(26, 1), score(26, 0));
    EXPECT_LT(score(34, 0), score(34, 1));
    EXPECT_EQ(score(26, 0), score(34, 1));  // same distance from 30, both favoured
    // Both are 4 kg away from 30 on the ground that does not suit them, so the penalty is equal.
    EXPECT_EQ(score(26, 1), score(34, 0));
}

TEST_F(RaceGenerationTest, RaceScoreFatigueAndFloor) {
    auto score = [](int32_t fatigue, float version) {
        RaceData race;
        race.raceLength = 300;
        race.version = version;
        auto runner = std::make_shared<RunnerData>();
        runner->weight = 30;
        runner->strength = 10;
        runner->endurance = 10;
        runner->reflexes = 50;
        runner->focus = 50;
        // A higher value means a fresher hound: 100 costs nothing, and low values reduce the
        // score.
        runner->fatigue = fatigue;
        runner->happiness = 50;
        RunnerRaceData entry(runner);
        entry.barrier = 1;
        float s = entry.getRaceScore(race);
        // The score is stored in weighting as well as returned.
        EXPECT_EQ(entry.weighting, s);
        return s;
    };
    EXPECT_EQ(score(19, 1.6f), std::floor(score(19, 1.6f)));
    // 20 is a threshold: one point less gives a lower score.
    EXPECT_LT(score(19, 1.6f), score(20, 1.6f));
    // At version 1.6 a hound at 40 scores like one at 100, whereas the next check shows that
    // version 1.2 already penalises 40. The rule in force depends on the race's version.
    EXPECT_EQ(score(40, 1.6f), score(100, 1.6f));
    EXPECT_LT(score(40, 1.2f), score(50, 1.2f));  // version 1.2 tires below 50
    EXPECT_EQ(score(0, 1.6f), 1.0f);              // never below 1
}

TEST_F(RaceGenerationTest, OddsFromProbability) {
    struct Case {
        float probability, odds;
    };
    // The values match 0.95 divided by the probability, cut down to one decimal and not rounded:
    // 0.95 / 0.5 is 1.9, and a certain winner gets 0.9, so odds can fall below 1. The float 0.1f
    // is slightly above 0.1, which puts the quotient just under 9.5 and gives 9.4.
    const Case cases[] = {{0.1f, 9.4f}, {0.25f, 3.8f}, {0.5f, 1.9f}, {0.95f, 1.0f}, {1.0f, 0.9f}};
    for (const auto& c : cases)
        EXPECT_EQ(RaceData::OddsFromProbability(c.probability), c.odds) << c.probability;
}

}  // namespace
}  // namespace mw
