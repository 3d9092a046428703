// Race replies with numbers at the ends of their types: the record clamps them as it reads them,
// so generation, the draw and the cache never overflow (the sanitizers would stop the test).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "race/RaceData.h"
#include "race/ReplyRange.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class RaceReplyEdges : public test::RaceFixture {};

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
// The 32-bit limits are held as 64-bit values, so they mix with the other limits in the JSON cases
// and compare with clamped results without a sign or width change.
constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

TEST_F(RaceReplyEdges, RaceIdsAndStartTimesAreClamped) {
    struct Case {
        // The inputs are JSON values, not integers, because a reply may carry the same number as
        // text or as a number and both have to clamp alike.
        JSONObject id, rt;
        int64_t wantID, wantTime;
    };
    // Negative ids and times become 0. Large ones stop at separate limits: kExactInDouble for ids
    // and kTimes.max for times.
    const Case cases[] = {
        {"123045", "1700000100", 123045, 1700000100},
        {std::to_string(kMax64), std::to_string(kMax64), kExactInDouble, ReplyRange::kTimes.max},
        {kMax64, kMax64, kExactInDouble, ReplyRange::kTimes.max},
        {std::to_string(kMin64), std::to_string(kMin64), 0, 0},
        {-5, -1, 0, 0},
        // Beyond 64 bits: no number, read as 0.
        {1e300, "1e30", 0, 0},
    };
    int32_t seed = 100;
    for (const Case& c : cases) {
        // The did key is needed for the race to enter the cache, which the lookups below rely on.
        JSONObject j = {{"id", c.id}, {"rt", c.rt}, {"v", "1.6"},
                        {"g", "5"},   {"st", "2"},  {"did", ++seed}};
        auto race = RaceData::Create(j);
        EXPECT_EQ(race->raceID, c.wantID) << j.dump();
        EXPECT_EQ(race->raceTime, c.wantTime) << j.dump();
        // The lookup by reply has to clamp the id in the same way as the record did, or the race
        // would be stored under one key and searched under another.
        EXPECT_EQ(RaceData::GetCached(j), RaceData::GetCached(c.wantID)) << j.dump();
        // The cache walk and the start-time sums of the race screen stay in range.
        (void)RaceData::GetNextRaceFromCache(race->raceID, 0);
        (void)(race->raceTime - RaceData::ProgrammeTime({{"time", std::to_string(kMin64)}}));
        // Several cases clamp to the same id, and the cache keeps the first record for an id, so
        // without this a later case would find an earlier race.
        RaceData::ClearCache();
    }
    EXPECT_EQ(RaceData::ProgrammeTime({{"time", kMax64}}), ReplyRange::kTimes.max);
    // The cache is empty here. Starting from the largest id must end with null instead of stepping
    // past the end of the type.
    EXPECT_EQ(RaceData::GetNextRaceFromCache(kMax64, 0), nullptr);
}

TEST_F(RaceReplyEdges, PlayersHoundsAtTheEndsAreClampedAndTheRaceRuns) {
    struct Case {
        JSONObject id, owner, reflexes, score, weight;
        int64_t wantID, wantOwner, wantReflexes;
        float wantWeight;
    };
    // The limits differ by field: an id stops at kExactInDouble, an owner at the 32-bit maximum,
    // and reflexes and weight at the kStats range. At the bottom, ids and owners become 0 while
    // stats keep their negative minimum.
    const Case cases[] = {
        {7, 42, 77, 50000, 31, 7, 42, 77, 31.0f},
        // Reflexes at the bottom of 32 bits, and a score of 0 so the hound is scored here.
        {7, 42, kMin32, 0, 31, 7, 42, ReplyRange::kStats.min, 31.0f},
        {kMax64, kMax64, kMax64, kMax64, kMax64, kExactInDouble, kMax32, ReplyRange::kStats.max,
         static_cast<float>(ReplyRange::kStats.max)},
        {kMin64, kMin64, kMin64, kMin64, kMin64, 0, 0, ReplyRange::kStats.min,
         static_cast<float>(ReplyRange::kStats.min)},
    };
    int32_t seed = 500;
    for (const Case& c : cases) {
        JSONObject hound = JSONObject::array({c.id, "Rex", c.owner, "Ann", 1, 0xFF8000, 0x00FF00,
                                              0x0000FF, c.reflexes, c.score, c.weight});
        // Braced lists are evaluated from left to right, so rid is one above the did just counted
        // up: 501 goes with 502 in the first case. Status 2 and both seeds make Create generate
        // and draw the race at once.
        JSONObject j = {{"id", "9001"},  {"rt", "1700000100"}, {"v", "1.6"},
                        {"g", "5"},      {"st", "2"},          {"b", JSONObject::array({hound})},
                        {"did", ++seed}, {"rid", seed + 1}};
        auto race = RaceData::Create(j);
        const std::string label = hound.dump();
        // This has to stop the test, because the loop below dereferences all the boxes and they
        // are filled only in a generated race.
        ASSERT_TRUE(race->winProcessed) << label;
        std::shared_ptr<RunnerData> rex;
        for (const auto& slot : race->barriers) {
            // The hound is found by name, since its box is drawn and its id may have been clamped.
            if (slot->runnerData->name == "Rex")
                rex = slot->runnerData;
        }
        ASSERT_NE(rex, nullptr) << label;
        EXPECT_EQ(rex->id, c.wantID) << label;
        EXPECT_EQ(rex->ownerID, c.wantOwner) << label;
        EXPECT_EQ(rex->reflexes, c.wantReflexes) << label;
        EXPECT_EQ(rex->weight, c.wantWeight) << label;
        race->CalculateExotics();
        for (const auto& slot : race->barriers) {
            // The comparison also fails for NaN, so it catches odds ruined by an extreme weighting
            // as well as negative ones.
            EXPECT_GE(slot->odds1, 0.0f) << label;
            EXPECT_GE(slot->odds3, 0.0f) << label;
        }
        // Each case reuses id 9001, so the cached race has to go before the next one.
        RaceData::ClearCache();
    }
}

TEST_F(RaceReplyEdges, HoundObjectTimesStatsAndIdsAreClamped) {
    // The first seven keys are the ones a hound object can't do without. The rest are optional and
    // hold a limit, or text in place of a number.
    const JSONObject hound = {{"id", kMax64},
                              {"name", "Rex"},
                              {"gender", 1},
                              {"age", kMin64},
                              {"color1", 0},
                              {"color2", 0},
                              {"color3", 0},
                              {"ownerID", kMax64},
                              {"reflexes", kMin32},
                              {"focus", kMax64},
                              {"happiness", kMin64},
                              {"training", kMax64},
                              {"hungry", kMin64},
                              {"studPrice", kMin64},
                              {"enteredIn", kMax64},
                              {"weight", "1e30"},
                              {"fatigue", "-2147483648"}};
    auto r = RunnerData::GetRunnerData(hound);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, kExactInDouble);
    EXPECT_EQ(r->ownerID, kMax32);
    EXPECT_EQ(r->age, ReplyRange::kStats.min);
    EXPECT_EQ(r->reflexes, ReplyRange::kStats.min);
    EXPECT_EQ(r->focus, ReplyRange::kStats.max);
    EXPECT_EQ(r->happiness, ReplyRange::kStats.min);
    // The text form is read as a number first and then clamped, unlike the weight of "1e30" below,
    // which counts as no number and gives 0.
    EXPECT_EQ(r->fatigue, ReplyRange::kStats.min);
    EXPECT_EQ(r->trainingEnd, kMax32);
    EXPECT_EQ(r->hungry, 0);
    // A price may be negative, so its range reaches equally far on both sides of 0, while the time
    // in hungry stops at 0.
    EXPECT_EQ(r->studPrice, -kExactInDouble);
    EXPECT_EQ(r->enteredIn, kExactInDouble);
    EXPECT_EQ(r->weight, 0.0f);  // no number
    // The race score of such a hound is computed without overflow.
    RaceData race;
    // The entry is built by hand around the clamped hound, and its box is set because no race
    // generation has assigned one. Even with stats at both ends of the range, the score may not
    // drop below 1.
    RunnerRaceData entry(r);
    entry.barrier = 3;
    EXPECT_GE(entry.getRaceScore(race), 1.0f);
}

}  // namespace
}  // namespace mw
