/*
 * Generates 3000 races, each of them twice, and checks that both copies agree and that the values
 * obey general rules rather than fixed numbers. The rules cover the box draw, track length, odds,
 * weightings and finishing times. The loop derives the seeds and grade from its counter, so a
 * failing race can be built again from the traced seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class RacePropertyTest : public test::RaceFixture {};

// The order of calls matters: grade and version feed the details, and the draw needs the hounds
// that the details put in the boxes.
std::shared_ptr<RaceData> Generate(int32_t seed, int32_t grade, int32_t resultSeed) {
    auto race = std::make_shared<RaceData>();
    race->grade = grade;
    race->version = 1.6f;
    race->GenerateRaceDetails(seed);
    race->GenerateRaceWin(resultSeed, false);
    return race;
}

TEST_F(RacePropertyTest, ThousandsOfSeeds) {
    for (int32_t n = 0; n < 3000; ++n) {
        // Runs from -1000000 to 22749081, so negative seeds are covered too, and it never hits 0.
        const int32_t seed = n * 7919 - 1000000;
        const int32_t grade = 2 + n % 5;
        // Adding 1 keeps the first result seed off 0, which would leave the race undrawn. The
        // largest, 2999 x 104729 + 1 = 314082272, still fits in 32 bits.
        const int32_t resultSeed = n * 104729 + 1;
        auto a = Generate(seed, grade, resultSeed);
        auto b = Generate(seed, grade, resultSeed);
        SCOPED_TRACE(seed);

        EXPECT_EQ(a->location, b->location);
        EXPECT_EQ(a->barrierDrawList, b->barrierDrawList);
        EXPECT_EQ(a->scenerySeed, b->scenerySeed);
        EXPECT_EQ(a->GetWinnerOrder(), b->GetWinnerOrder());

        // Sorting a copy leaves the drawn order in the race alone. Any repeated or missing box
        // makes the sorted list differ from 1 to 8.
        std::vector<int32_t> boxes = a->barrierDrawList;
        std::sort(boxes.begin(), boxes.end());
        EXPECT_EQ(boxes, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_GE(a->raceLength, 300);
        EXPECT_LE(a->raceLength, 600);
        EXPECT_EQ(a->raceLength % 25, 0);
        EXPECT_GE(a->scenerySeed, 10000);
        EXPECT_LE(a->scenerySeed, 1000001);

        for (size_t k = 0; k < 8; ++k) {
            const auto& e = a->barriers[k];
            ASSERT_TRUE(e);
            EXPECT_EQ(e->barrier, static_cast<int32_t>(k + 1));
            EXPECT_EQ(e->weighting, std::floor(e->weighting));
            EXPECT_GE(e->weighting, 1.0f);
            EXPECT_EQ(e->runnerData->grade, grade);
            // The two races share one RunnerData object per hound, so writing to it through one
            // race would change the other as well.
            EXPECT_EQ(e->runnerData, b->barriers[k]->runnerData);  // same table row
            EXPECT_EQ(e->odds1, b->barriers[k]->odds1);
            // Finishing in the first three is likelier than in the first two, than winning.
            EXPECT_GE(e->odds1, e->odds2);
            EXPECT_GE(e->odds2, e->odds3);
            EXPECT_GE(e->odds3, 0.9f);
            EXPECT_GE(e->scen, 0);
            EXPECT_LE(e->scen, 35);
            EXPECT_GE(e->jump, 0.0f);
            EXPECT_LE(e->jump, 1.3f + 1e-6f);
        }
        // A stronger score never has longer win odds.
        for (size_t k = 0; k < 8; ++k) {
            for (size_t l = 0; l < 8; ++l) {
                if (a->barriers[k]->weighting > a->barriers[l]->weighting) {
                    // Equal odds are allowed because two different weightings may end up at the
                    // same price.
                    EXPECT_LE(a->barriers[k]->odds1, a->barriers[l]->odds1);
                }
            }
        }
        // The odds imply win probabilities that add up to about 0.95.
        float implied = 0.0f;
        // With eight hounds at odds of 7.6, each would add 0.95 / 7.6 = 0.125 and the sum would be
        // 1.0, the middle of the accepted band.
        for (const auto& e : a->barriers)
            implied += 0.95f / e->odds1;
        EXPECT_GT(implied, 0.9f);
        EXPECT_LT(implied, 1.1f);

        ASSERT_EQ(a->positions.size(), 8u);
        std::vector<RunnerRaceData*> distinct;
        for (size_t i = 0; i < 8; ++i) {
            distinct.push_back(a->positions[i].get());
            if (i > 0) {
                // Times must rise strictly, so a dead heat counts as a failure.
                EXPECT_GT(a->positions[i]->time, a->positions[i - 1]->time);
            }
            EXPECT_EQ(a->positions[i]->barrier, b->positions[i]->barrier);
            EXPECT_EQ(a->positions[i]->time, b->positions[i]->time);
        }
        std::sort(distinct.begin(), distinct.end());
        // After sorting, a hound placed twice would sit next to itself and std::unique would
        // return an earlier end.
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
        // A 500 metre race has a base of 500 x 54.6 / 1000 = 27.3 seconds, so its winner must
        // finish between 27.35 and 29.0.
        const float base = static_cast<float>(a->raceLength) * 54.6f / 1000.0f;
        EXPECT_GE(a->positions[0]->time, base + 0.05f);
        EXPECT_LE(a->positions[0]->time, base + 1.7f);
        // Stops at the first bad seed, as a broken rule would otherwise be reported for up to 3000
        // races.
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace mw
