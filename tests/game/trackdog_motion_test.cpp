/*
 * Checks where hounds are at given times: from the start delay through the run along a scenario
 * curve to the line, and then the run-out beyond it. Tests build hounds with the fixture, start
 * them, step the engine at a fixed frame length and compare x positions and onCrossLine calls with
 * times worked out by hand. Fast forward, shortened runs and destroyed objects are each tried in
 * the middle of this sequence. A position is seen once a frame, so crossing times are allowed one
 * frame of error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/draw/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceData.h"
#include "race/RunnerRaceData.h"
#include "race_view/RunScenarios.h"
#include "race_view/TrackDog.h"
#include "tests/game/trackdog_fixture.h"

namespace mw {
namespace {

using test::TrackDogFixture;

// Fast forward pressed at this time after the start signal (negative: never).
struct CrossingCase {
    const char* name;
    // Zero is treated apart from positive times: it presses before StartJump, when no run exists
    // yet.
    float fastForwardAt;
};

// The test library finds this by its name and prints the case's name in messages in place of raw
// bytes.
void PrintTo(const CrossingCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackDogCrossingTest : public TrackDogFixture,
                             public ::testing::WithParamInterface<CrossingCase> {
protected:
    // The cache is shared by the whole program, so it is emptied to keep one case's race out of
    // the next.
    void TearDown() override { RaceData::ClearCache(); }
};

// Where a hound whose run is sped up at ff should reach the line.
float Expected(float time, float ff) {
    // Only the time left after the press is divided. With a divisor of 4, a hound due at 30 s and
    // sped up at 10 s arrives at 10 + 20 / 4 = 15 s.
    if (ff < 0.0f || time <= ff) {
        return time;
    }
    return ff + (time - ff) / TrackDog::kFastForwardDivisor;
}

TEST_P(TrackDogCrossingTest, EightHoundsCrossTheLineAtTheirDrawnTimesInTheDrawnOrder) {
    const CrossingCase& c = GetParam();
    auto race = std::make_shared<RaceData>();
    race->raceID = 9001;
    race->grade = 5;
    race->version = 1.6f;
    race->GenerateRaceDetails(123456);
    race->GenerateRaceWin(654321, false);
    ASSERT_EQ(race->positions.size(), 8u);

    std::vector<TrackDog*> dogs;
    std::vector<int32_t> heard;
    for (int32_t box = 1; box <= 8; ++box) {
        TrackDog* dog = Dog(box, race->barriers[static_cast<size_t>(box - 1)], race->raceLength);
        dog->onCrossLine = [&heard, this](TrackDog& d) {
            heard.push_back(d.barrier);
            // Heard in the frame in which the hound reaches the line.
            EXPECT_GE(X(&d), d.FinishX() - 1.0f);
            (void)this;
        };
        dogs.push_back(dog);
    }
    if (c.fastForwardAt == 0.0f) {
        for (TrackDog* dog : dogs) {
            dog->FastForward();
        }
    }
    for (TrackDog* dog : dogs) {
        dog->StartJump();
    }

    const float finish = static_cast<float>(race->raceLength) * TrackDog::kUnitsPerMetre;
    std::map<int32_t, float> crossedAt;  // box -> first frame time at or past the line
    std::map<int32_t, float> lastX;
    // Filled before the first step, so that a backward move in the very first frame is caught too.
    for (TrackDog* dog : dogs) {
        lastX[dog->barrier] = X(dog);
    }
    // The positions are in finishing order, so the last entry has the latest time. The 8 s added
    // below leave the slowest hound time for its run-out.
    const float lastTime = race->positions.back()->time;
    while (Now() < lastTime + 8.0f) {
        // Matches the single frame nearest to the chosen time, so the press happens once. It comes
        // before Step, which makes the coming frame the first fast one.
        if (c.fastForwardAt > 0.0f && std::fabs(Now() - c.fastForwardAt) < kFrame * 0.5f) {
            for (TrackDog* dog : dogs) {
                dog->FastForward();
            }
        }
        Step();
        for (TrackDog* dog : dogs) {
            const float x = X(dog);
            EXPECT_GE(x, lastX[dog->barrier]) << "box " << dog->barrier << " ran backwards";
            lastX[dog->barrier] = x;
            // The count check keeps the first frame at or past the line; without it the run-out
            // would overwrite the time every frame.
            if (x >= finish && !crossedAt.count(dog->barrier)) {
                crossedAt[dog->barrier] = Now();
            }
        }
    }

    ASSERT_EQ(crossedAt.size(), 8u);
    float previous = -1.0f;
    for (const auto& entry : race->positions) {
        const float at = crossedAt[entry->barrier];
        EXPECT_NEAR(at, Expected(entry->time, c.fastForwardAt), kFrame + 1e-4f)
            << "box " << entry->barrier;
        // Equal times are allowed, because hounds can reach the line within the same frame.
        EXPECT_GE(at, previous) << "box " << entry->barrier << " crossed out of order";
        previous = at;
    }
    ASSERT_EQ(heard.size(), 8u);
    // Sped up four times, a gap of 0.05 s shrinks to 0.0125 s, less than a frame, so the exact
    // order of calls is checked only without fast forward.
    if (c.fastForwardAt < 0.0f) {
        // Finishing gaps are at least 0.05 s, three frames: the order is heard exactly.
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(heard[i], race->positions[i]->barrier);
        }
    }
    for (TrackDog* dog : dogs) {
        EXPECT_NEAR(X(dog), dog->RunOutX(), 0.5f) << "box " << dog->barrier;
    }
}

// The last argument turns each case's name into part of the test's name, so it may hold only
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(FastForward, TrackDogCrossingTest,
                         ::testing::Values(CrossingCase{"Never", -1.0f},
                                           CrossingCase{"AtTheStart", 0.0f},
                                           CrossingCase{"MidRace", 10.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using TrackDogTest = TrackDogFixture;

TEST_F(TrackDogTest, EveryScenarioMeetsTheLineAtTheFinishingTime) {
    // Scenarios past either end of the table fall back to its ends.
    std::vector<TrackDog*> dogs;
    // Runs from one below the table to one past its end. The box is scen + 2, so the lowest
    // scenario gets box 1.
    for (int32_t scen = -1; scen <= RunScenarios::kCount; ++scen) {
        dogs.push_back(Dog(scen + 2, Entry(0.5f, 20.0f, scen), 300));
        dogs.back()->StartJump();
    }
    std::map<TrackDog*, float> crossedAt;
    while (Now() < 21.0f) {
        Step();
        for (TrackDog* dog : dogs) {
            if (X(dog) >= dog->FinishX() && !crossedAt.count(dog)) {
                crossedAt[dog] = Now();
            }
        }
        // The hound sets off at 0.5 s and arrives at 20 s, so half of its 19.5 s of running is
        // over at 0.5 + 9.75 = 10.25 s.
        if (std::fabs(Now() - 10.25f) < kFrame * 0.5f) {
            // Halfway through its running time each hound is where its scenario puts it.
            for (TrackDog* dog : dogs) {
                // The nine points are spaced an eighth of the running time apart, so p[4] is the
                // share of the distance covered at half time.
                const auto& p = RunScenarios::Get(dog->runnerRaceData->scen);
                const float start = 368.0f - 25.0f * static_cast<float>(dog->barrier - 1);
                EXPECT_NEAR(X(dog), start + (dog->FinishX() - start) * p[4], 60.0f)
                    << "scenario " << dog->runnerRaceData->scen;
            }
        }
    }
    for (TrackDog* dog : dogs) {
        ASSERT_TRUE(crossedAt.count(dog)) << "scenario " << dog->runnerRaceData->scen;
        EXPECT_NEAR(crossedAt[dog], 20.0f, kFrame + 1e-4f)
            << "scenario " << dog->runnerRaceData->scen;
    }
}

TEST_F(TrackDogTest, BezierCurvePassesThroughTheScenarioPointsAndJoinsSmoothly) {
    for (int32_t scen : {0, 1, 17, 34, 35}) {
        const auto& p = RunScenarios::Get(scen);
        const auto paths = TrackDog::ParseBezier(p);
        ASSERT_EQ(paths.size(), 8u);
        // The ends are compared exactly: a curve that stopped just under 1 would leave the hound
        // short of the line.
        EXPECT_EQ(TrackDog::BezierEase(paths, 0.0f), 0.0f);
        EXPECT_EQ(TrackDog::BezierEase(paths, 1.0f), 1.0f);
        for (int k = 0; k <= 8; ++k) {
            EXPECT_NEAR(TrackDog::BezierEase(paths, static_cast<float>(k) / 8.0f), p[k], 1e-6f)
                << "scenario " << scen << " point " << k;
        }
        // The slope on both sides of each joint agrees: no kink where segments meet.
        const float h = 1e-3f;
        // Covers the seven inner joints. The step h is far smaller than a segment's 0.125, so each
        // difference below stays on its own side of the joint.
        for (int k = 1; k < 8; ++k) {
            const float at = static_cast<float>(k) / 8.0f;
            const float left =
                (TrackDog::BezierEase(paths, at) - TrackDog::BezierEase(paths, at - h)) / h;
            const float right =
                (TrackDog::BezierEase(paths, at + h) - TrackDog::BezierEase(paths, at)) / h;
            EXPECT_NEAR(left, right, 0.02f) << "scenario " << scen << " joint " << k;
        }
    }
    // Outside 0..1 the end segments carry on; a NaN lands in the first segment.
    const auto paths = TrackDog::ParseBezier(RunScenarios::Get(0));
    EXPECT_LT(TrackDog::BezierEase(paths, -0.1f), 0.0f);
    EXPECT_GT(TrackDog::BezierEase(paths, 1.1f), 1.0f);
    EXPECT_TRUE(std::isnan(TrackDog::BezierEase(paths, std::numeric_limits<float>::quiet_NaN())));
}

TEST_F(TrackDogTest, FastForwardDuringTheStartDelayCarriesOverToRunAndRunOut) {
    TrackDog* dog = Dog(3, Entry(0.5f, 20.0f, 7), 300);
    int crossings = 0;
    float crossedAt = -1.0f;
    dog->onCrossLine = [&](TrackDog&) {
        ++crossings;
        crossedAt = Now() + kFrame;  // heard inside the step that is about to finish
    };
    dog->StartJump();
    StepTo(0.25f);
    dog->FastForward();
    dog->FastForward();  // a second press changes nothing
    // The rest of the delay is sped up along with the run: 0.25 + 19.75 / 4 puts the crossing at
    // about 5.19 s.
    const float crossing = 0.25f + (20.0f - 0.25f) / 4.0f;
    // At normal speed the run-out lasts a seventh of the finishing time, about 2.86 s. At four
    // times the speed it takes 0.71 s and ends near 5.90 s.
    const float runOutEnd = crossing + (20.0f / 7.0f) / 4.0f;
    StepTo(runOutEnd - 0.05f);
    EXPECT_EQ(crossings, 1);
    EXPECT_NEAR(crossedAt, crossing, kFrame + 1e-4f);
    EXPECT_LT(X(dog), dog->RunOutX());
    StepTo(runOutEnd + 0.05f);
    EXPECT_FLOAT_EQ(X(dog), dog->RunOutX());
    EXPECT_EQ(crossings, 1);
}

TEST_F(TrackDogTest, ConstantRunIsLinearAndShortenTimeKeepsProgressUnlessTooLate) {
    // Training: 3000 m in 180 s from x = 368.
    TrackDog* dog = Dog(1, Entry(0.0f, 180.0f, 1), 3000);
    int crossings = 0;
    dog->onCrossLine = [&](TrackDog&) { ++crossings; };
    dog->StartConstantRun();
    StepTo(60.0f);
    const float start = 368.0f, finish = dog->FinishX();
    EXPECT_NEAR(X(dog), start + (finish - start) / 3.0f, 6.0f);  // float clock over 3600 frames

    dog->ShortenTime(130.0f);  // would end before the 60 s already run: ignored
    EXPECT_NEAR(dog->tween.Duration(), 180.0f, 1e-3f);
    dog->ShortenTime(30.0f);  // 150 s in all; a third of the way stays a third
    EXPECT_NEAR(dog->tween.Duration(), 150.0f, 1e-3f);
    EXPECT_NEAR(dog->tween.Elapsed(), 50.0f, 1e-3f);
    // With 50 of 150 s done, 100 s remain from the 60 s mark, so the hound arrives at 160 s; the
    // two checks sit just either side of that.
    StepTo(159.9f);
    EXPECT_LT(X(dog), finish);
    StepTo(160.1f);
    EXPECT_FLOAT_EQ(X(dog), finish);
    StepTo(170.0f);
    EXPECT_FLOAT_EQ(X(dog), finish);  // no run-out after a constant run
    // A constant run reaches the line without calling onCrossLine.
    EXPECT_EQ(crossings, 0);
}

TEST_F(TrackDogTest, NothingHappensOnceTheSpriteIsDestroyed) {
    TrackDog* kept = Dog(1, Entry(0.2f, 5.0f, 0), 100);
    TrackDog* stopped = Dog(2, Entry(0.2f, 5.0f, 0), 100);
    TrackDog* gone = Dog(3, Entry(0.2f, 5.0f, 0), 100);
    int crossings = 0;
    for (TrackDog* dog : {kept, stopped, gone}) {
        dog->onCrossLine = [&](TrackDog&) { ++crossings; };
        dog->StartJump();
    }
    // Between the jump at 0.2 s and the finish at 5 s, so all three hounds are running when two of
    // them are cut off.
    StepTo(2.0f);
    const float frozenAt = X(stopped);
    EXPECT_GT(frozenAt, 368.0f);
    stopped->spriteRenderer->Destroy();
    // Taken while the hound still exists; after the Destroy below, the raw pointer must not be
    // used.
    WeakRef<TrackDog> goneRef(gone);
    gone->Owner().Destroy();
    StepTo(8.0f);
    EXPECT_FLOAT_EQ(X(stopped), frozenAt);
    EXPECT_FALSE(goneRef);
    EXPECT_FLOAT_EQ(X(kept), kept->RunOutX());
    // The one crossing is that of the untouched hound, which shows that the other two made no late
    // calls.
    EXPECT_EQ(crossings, 1);
}

TEST_F(TrackDogTest, RemovingTheComponentAloneStopsItsRun) {
    TrackDog* dog = Dog(1, Entry(0.2f, 5.0f, 0), 100);
    // The object is kept by reference because dog can't be asked for its owner once it is
    // destroyed.
    GameObject& hound = dog->Owner();
    dog->StartJump();
    StepTo(1.0f);
    const float x = hound.GetTransform().LocalPosition().x;
    dog->Destroy();
    StepTo(6.0f);
    EXPECT_FLOAT_EQ(hound.GetTransform().LocalPosition().x, x);
    // A still hound is not enough: the tween itself must be gone, or it would go on running for a
    // removed component.
    EXPECT_EQ(engine->Tweens().RunningCount(), 0u);
}

}  // namespace
}  // namespace mw
