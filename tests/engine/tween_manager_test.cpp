/*
 * These tests fix the contract of the tween manager, which runs named values over time for
 * numbered owners. Start registers a tween under an owner and a name and returns a handle; Update
 * then moves the running tweens on, calls their step callbacks with the new value and, at the end,
 * their completion. Other calls stop, advance, compress or shorten a tween by handle or by owner
 * and name. Much of the care goes into callbacks that call back into the manager while a pass is
 * under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace mw {
namespace {

constexpr uint64_t kDog = 7;
constexpr uint64_t kCat = 8;

// A float tween that records its steps and completions.
struct Recorder {
    std::vector<float> steps;
    int completions = 0;
    // Both lambdas hold a plain pointer to this recorder, so it must stay alive and in place for
    // as long as the manager may call them.
    TweenManager::FloatStep Step() {
        return [this](float v) { steps.push_back(v); };
    }
    TweenManager::Action Done() {
        return [this] { ++completions; };
    }
};

TEST(TweenManager, RunsOverFramesStepsEveryFrameAndCompletesOnce) {
    TweenManager tm;
    Recorder r;
    Tween t = tm.Start(kDog, "move", 0.0f, 10.0f, 1.0f, Easing::Linear, r.Step(), r.Done());
    EXPECT_TRUE(t.IsRunning());
    EXPECT_EQ(tm.Find(kDog, "move"), t);
    // One pass more than the four that fill the second, to show that an ended tween gets no
    // further step or completion. The start value itself is never reported: the first step is
    // already 2.5.
    for (int i = 0; i < 5; ++i) {
        tm.Update(0.25f);
    }
    EXPECT_EQ(r.steps, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FLOAT_EQ(t.Value(), 10.0f);
    EXPECT_FLOAT_EQ(t.Progress(), 1.0f);
    EXPECT_FALSE(tm.Find(kDog, "move"));
    EXPECT_EQ(tm.RunningCount(), 0u);
}

TEST(TweenManager, VectorTweenFollowsItsEasing) {
    TweenManager tm;
    Vec2 seen;
    Tween t = tm.Start(kDog, "pos", Vec2{0, 100}, Vec2{10, 0}, 2.0f, Easing::QuadIn,
                       [&](Vec2 v) { seen = v; });
    tm.Update(1.0f);
    EXPECT_TRUE(t.IsVector());
    // Half the time gives an eased 0.25, so x is 10 * 0.25 = 2.5 and y falls from 100 to 75.
    EXPECT_EQ(seen, (Vec2{2.5f, 75.0f}));
    EXPECT_EQ(t.VectorValue(), seen);
}

TEST(TweenManager, CustomCurveShapesTheValue) {
    TweenManager tm;
    Recorder r;
    tm.Start(
        kDog, "run", 100.0f, 200.0f, 4.0f, [](float p) { return p * p * p; }, r.Step());
    tm.Update(2.0f);
    // Progress 2 / 4 = 0.5 cubes to 0.125, an eighth of the way from 100 to 200.
    EXPECT_EQ(r.steps, (std::vector<float>{112.5f}));
}

TEST(TweenManager, ANewTweenUnderARunningNameReplacesItWithoutCompleting) {
    TweenManager tm;
    Recorder first, second, otherOwner;
    Tween a = tm.Start(kDog, "x", 0.0f, 1.0f, 1.0f, Easing::Linear, first.Step(), first.Done());
    tm.Start(kCat, "x", 0.0f, 1.0f, 1.0f, Easing::Linear, otherOwner.Step());
    tm.Update(0.5f);
    Tween b = tm.Start(kDog, "x", 5.0f, 6.0f, 1.0f, Easing::Linear, second.Step(), second.Done());
    EXPECT_FALSE(a.IsRunning());
    // Being replaced ends the old tween but does not count as completing it, so its handle reports
    // neither running nor completed.
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_EQ(tm.Find(kDog, "x"), b);
    tm.Update(1.0f);
    EXPECT_EQ(first.steps, (std::vector<float>{0.5f}));
    EXPECT_EQ(first.completions, 0);
    EXPECT_EQ(second.steps, (std::vector<float>{6.0f}));
    EXPECT_EQ(second.completions, 1);
    EXPECT_EQ(otherOwner.steps.size(), 2u);  // same name, other owner: untouched
}

TEST(TweenManager, TweenStartedDuringUpdateFirstRunsNextFrame) {
    TweenManager tm;
    Recorder late;
    Tween started;
    tm.Start(kDog, "trigger", 0.0f, 1.0f, 10.0f, Easing::Linear, [&](float) {
        // The outer step runs in every pass; without this check each pass would restart the late
        // tween under its name and reset its elapsed time.
        if (!started) {
            started = tm.Start(kCat, "late", 0.0f, 1.0f, 1.0f, Easing::Linear, late.Step());
        }
    });
    tm.Update(0.25f);
    ASSERT_TRUE(started.IsRunning());
    // The pass that was running when the tween was started must not move it, otherwise it would
    // lose part of its duration to a frame that began before it.
    EXPECT_FLOAT_EQ(started.Elapsed(), 0.0f);
    EXPECT_TRUE(late.steps.empty());
    tm.Update(0.25f);
    EXPECT_FLOAT_EQ(started.Elapsed(), 0.25f);
    EXPECT_EQ(late.steps, (std::vector<float>{0.25f}));
}

TEST(TweenManager, StopWithAndWithoutCompleting) {
    TweenManager tm;
    Recorder plain, completing;
    Tween a = tm.Start(kDog, "a", 0.0f, 4.0f, 4.0f, Easing::Linear, plain.Step(), plain.Done());
    tm.Start(kDog, "b", 0.0f, 4.0f, 4.0f, Easing::Linear, completing.Step(), completing.Done());
    tm.Update(1.0f);

    EXPECT_TRUE(tm.Stop(kDog, "a"));
    // A completing stop still delivers the end value, so the steps finish with 4 before the one
    // completion. The plain stop above leaves the value where it was, at 1.
    EXPECT_TRUE(tm.Stop(kDog, "b", true));
    // Stop reports whether it ended something, so it fails for a tween that is already over and
    // for an owner that has no such name.
    EXPECT_FALSE(tm.Stop(kDog, "a"));
    EXPECT_FALSE(tm.Stop(kDog, "b", true));
    EXPECT_FALSE(tm.Stop(kCat, "a", true));
    tm.Update(1.0f);

    EXPECT_EQ(plain.steps, (std::vector<float>{1.0f}));
    EXPECT_EQ(plain.completions, 0);
    EXPECT_FLOAT_EQ(a.Value(), 1.0f);
    EXPECT_EQ(completing.steps, (std::vector<float>{1.0f, 4.0f}));
    EXPECT_EQ(completing.completions, 1);
}

TEST(TweenManager, StoppingFromInsideCallbacksIsSafeAndNeverCompletesTwice) {
    struct Case {
        const char* what;
        bool fromStep;  // otherwise from the completion
        bool complete;
        int expectedSteps;
        int expectedCompletions;
    };
    // A completing stop from the first step adds a second, nested step with the end value. The two
    // completion rows reach the end normally, with steps at 0.5 and 1, and their stop changes
    // nothing.
    const Case cases[] = {
        {"own step, plain stop", true, false, 1, 0},
        {"own step, completing stop", true, true, 2, 1},
        {"own completion, plain stop", false, false, 2, 1},
        {"own completion, completing stop", false, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenManager tm;
        Recorder r;
        bool stopResult = true;
        auto stop = [&] { stopResult = tm.Stop(kDog, "t", c.complete); };
        tm.Start(
            kDog, "t", 0.0f, 1.0f, 2.0f, Easing::Linear,
            [&](float v) {
                r.steps.push_back(v);
                // The size check lets only the first step call stop, so the nested step caused by
                // a completing stop does not call it again.
                if (c.fromStep && r.steps.size() == 1) {
                    stop();
                }
            },
            [&] {
                ++r.completions;
                if (!c.fromStep) {
                    stop();
                }
            });
        // Runs for twice the duration, so a late second completion would be noticed.
        for (int i = 0; i < 4; ++i) {
            tm.Update(1.0f);
        }
        EXPECT_EQ(static_cast<int>(r.steps.size()), c.expectedSteps);
        EXPECT_EQ(r.completions, c.expectedCompletions);
        // A tween in its completion has already ended: nothing left to stop.
        EXPECT_EQ(stopResult, c.fromStep);
        EXPECT_EQ(tm.RunningCount(), 0u);
    }
}

TEST(TweenManager, CallbacksMayStopOthersAndStartManyWhileThePassRuns) {
    TweenManager tm;
    Recorder victim;
    int spawnedSteps = 0;
    bool spawned = false;
    tm.Start(kDog, "killer", 0.0f, 1.0f, 1.0f, Easing::Linear, [&](float) {
        tm.Stop(kCat, "victim");
        // True from the second pass on, so the tweens are spawned once although the killer steps
        // twice.
        if (std::exchange(spawned, true)) {
            return;
        }
        for (int i = 0; i < 200; ++i) {  // enough to grow every list mid-pass
            // The number keeps the names distinct; under one name each start would replace the one
            // before.
            tm.Start(kCat, "spawn" + std::to_string(i), 0.0f, 1.0f, 5.0f, Easing::Linear,
                     [&](float) { ++spawnedSteps; });
        }
    });
    tm.Start(kCat, "victim", 0.0f, 1.0f, 1.0f, Easing::Linear, victim.Step(), victim.Done());
    tm.Update(0.5f);
    // The victim was started after the killer and is stopped before its turn in the same pass, so
    // it must not step at all.
    EXPECT_TRUE(victim.steps.empty());
    EXPECT_EQ(spawnedSteps, 0);
    tm.Update(0.5f);
    EXPECT_EQ(spawnedSteps, 200);
    EXPECT_EQ(tm.RunningCount(), 200u);  // the killer has finished
}

TEST(TweenManager, AdvanceWithinAndPastTheEnd) {
    TweenManager tm;
    Recorder r;
    Tween t = tm.Start(kDog, "t", 0.0f, 10.0f, 2.0f, Easing::Linear, r.Step(), r.Done());
    // Advance works at once, without waiting for Update: 0.5 of 2 seconds is a quarter of the way,
    // which reports 2.5.
    EXPECT_TRUE(tm.Advance(kDog, "t", 0.5f));
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_EQ(r.steps, (std::vector<float>{2.5f}));
    EXPECT_EQ(r.completions, 0);
    // Time cannot be run backwards; the call is refused and adds no step.
    EXPECT_FALSE(tm.Advance(t, -1.0f));
    EXPECT_TRUE(tm.Advance(t, 30.0f));
    // Elapsed time stops at the duration however large the jump, and the end value and completion
    // are delivered within the call.
    EXPECT_FLOAT_EQ(t.Elapsed(), 2.0f);
    EXPECT_EQ(r.steps, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(tm.Advance(t, 1.0f));
    EXPECT_FALSE(tm.Advance(kDog, "t", 1.0f));
    tm.Update(1.0f);
    EXPECT_EQ(r.completions, 1);
}

TEST(TweenManager, CompressKeepsProgressAndFinishesThatManyTimesSooner) {
    TweenManager tm;
    Recorder r;
    Tween t = tm.Start(kDog, "run", 0.0f, 8.0f, 8.0f, Easing::Linear, r.Step(), r.Done());
    tm.Update(2.0f);
    // A factor of zero or below is refused and leaves the tween as it was.
    EXPECT_FALSE(tm.Compress(t, 0.0f));
    EXPECT_FALSE(tm.Compress(t, -4.0f));
    EXPECT_TRUE(tm.Compress(kDog, "run", 4.0f));
    // Elapsed and duration are both divided by 4, from 2 of 8 seconds to 0.5 of 2, so progress
    // stays at 0.25 and the value does not jump.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(t.Progress(), 0.25f);
    tm.Update(1.0f);
    EXPECT_FLOAT_EQ(r.steps.back(), 6.0f);
    tm.Update(0.5f);
    EXPECT_EQ(r.completions, 1);  // 2 + 1.5 seconds instead of 8
    EXPECT_FALSE(tm.Compress(t, 4.0f));
}

TEST(TweenManager, ShortenOnlyWhileElapsedIsBelowTheNewDuration) {
    struct Case {
        float elapsedBefore;
        float amount;
        bool allowed;
        float duration;
        float elapsed;
    };
    // When allowed, elapsed time is rescaled to keep progress: 10 - 2 = 8 seconds, and 0.4 * 8 =
    // 3.2. A refusal must leave both duration and elapsed unchanged.
    const Case cases[] = {
        {4.0f, 2.0f, true, 8.0f, 3.2f},    // progress 0.4 kept
        {0.0f, 3.0f, true, 7.0f, 0.0f},    // not started: only the duration moves
        {4.0f, 6.0f, false, 10.0f, 4.0f},  // new end would be exactly now
        {4.0f, 7.0f, false, 10.0f, 4.0f},  // new end already passed
        {4.0f, 10.0f, false, 10.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elapsed " << c.elapsedBefore << " by " << c.amount);
        TweenManager tm;
        Tween t = tm.Start(kDog, "run", 0.0f, 1.0f, 10.0f);
        if (c.elapsedBefore > 0.0f) {
            tm.Advance(t, c.elapsedBefore);
        }
        float progress = t.Progress();
        EXPECT_EQ(tm.Shorten(kDog, "run", c.amount), c.allowed);
        EXPECT_FLOAT_EQ(t.Duration(), c.duration);
        EXPECT_FLOAT_EQ(t.Elapsed(), c.elapsed);
        EXPECT_FLOAT_EQ(t.Progress(), progress);
    }
    TweenManager tm;
    EXPECT_FALSE(tm.Shorten(kDog, "none", 1.0f));
}

TEST(TweenManager, DelayedCallFiresOnceWhenItsTimeHasPassed) {
    TweenManager tm;
    int calls = 0;
    Tween t = tm.DelayedCall(kDog, "later", 0.1f, [&] { ++calls; });
    // Two frames are about 0.033 seconds, short of the 0.1 delay; the ten after them bring the
    // total to 0.2.
    tm.Update(1.0f / 60.0f);
    tm.Update(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i) {
        tm.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsRunning());

    // Restarting under the same name postpones it, as a countdown rescheduling itself does.
    int rescheduled = 0;
    tm.DelayedCall(kDog, "later", 1.0f, [&] { ++rescheduled; });
    tm.Update(0.6f);
    // Adds 10 rather than 1, so the final count shows which callback ran. The first would have
    // fired 1.2 seconds after its start, but it was replaced at 0.6.
    tm.DelayedCall(kDog, "later", 1.0f, [&] { rescheduled += 10; });
    tm.Update(0.6f);
    EXPECT_EQ(rescheduled, 0);
    tm.Update(0.6f);
    EXPECT_EQ(rescheduled, 10);
}

TEST(TweenManager, ZeroLengthTweenEndsOnTheNextPass) {
    TweenManager tm;
    Recorder r;
    tm.Start(kDog, "now", 3.0f, 9.0f, 0.0f, Easing::Linear, r.Step(), r.Done());
    EXPECT_EQ(r.completions, 0);
    // A pass with no time in it is enough to end the tween. Start itself calls nothing, so the
    // caller has its handle before any callback runs.
    tm.Update(0.0f);
    EXPECT_EQ(r.steps, (std::vector<float>{9.0f}));
    EXPECT_EQ(r.completions, 1);
}

TEST(TweenManager, RemoveOwnerDropsItsTweensSilently) {
    TweenManager tm;
    Recorder dog, cat;
    Tween d = tm.Start(kDog, "a", 0.0f, 1.0f, 1.0f, Easing::Linear, dog.Step(), dog.Done());
    tm.Start(kDog, "b", 0.0f, 1.0f, 1.0f, Easing::Linear, dog.Step(), dog.Done());
    tm.Start(kCat, "a", 0.0f, 1.0f, 1.0f, Easing::Linear, cat.Step(), cat.Done());
    // Unlike a completing stop, this calls neither steps nor completions. The cat's tween of the
    // same name goes on and completes.
    tm.RemoveOwner(kDog);
    tm.Update(2.0f);
    EXPECT_FALSE(d.IsRunning());
    EXPECT_TRUE(dog.steps.empty());
    EXPECT_EQ(dog.completions, 0);
    EXPECT_EQ(cat.completions, 1);
}

TEST(TweenManager, HandlesOutliveTheManagerAndSelfCapturesDoNotLeak) {
    Tween t;
    {
        TweenManager tm;
        t = tm.Start(kDog, "t", 0.0f, 1.0f, 1.0f);
        // The callback keeps a handle to the very tween that stores it. If handles share ownership
        // of the tween, that is a reference cycle, which lasts until the callback is released.
        auto self = std::make_shared<Tween>();
        *self = tm.Start(kDog, "self", 0.0f, 1.0f, 1.0f, Easing::Linear,
                         [self](float) { (void)self->Progress(); });
        tm.Update(0.5f);
        TweenManager other;
        EXPECT_FALSE(other.Stop(t));  // a handle only works on its own manager
    }
    EXPECT_FALSE(t.IsRunning());
    // The handle still reads the last state after its manager is gone: half-way, and no longer
    // running.
    EXPECT_FLOAT_EQ(t.Progress(), 0.5f);
    EXPECT_FALSE(Tween().IsRunning());
}

// The hound's run: a start delay whose completion starts the run under a new key, and a run
// whose completion starts the run-out under the same key; a fast forward during the delay must
// carry into every later stage.
TEST(TweenManager, ChainedStagesCarryAFastForward) {
    TweenManager tm;
    bool fastForwarded = false;
    Tween current;
    float finishedAt = -1.0f, runOutEnd = -1.0f, clock = 0.0f;
    // Each stage goes through here as it starts. At that moment elapsed time is 0, so compressing
    // only cuts the duration: the 16-second run takes 4 and the 4-second run-out takes 1.
    auto track = [&](Tween t) {
        current = t;
        if (fastForwarded) {
            tm.Compress(current, 4.0f);
        }
    };
    track(tm.Start(kDog, "jump1", 0.0f, 1.0f, 1.0f, Easing::Linear, {}, [&] {
        track(tm.Start(kDog, "runner1", 0.0f, 100.0f, 16.0f, Easing::QuadOut, {}, [&] {
            finishedAt = clock;
            // This start comes from inside the completion of the tween that used the same name.
            // That tween has already ended, so the name is free and nothing is replaced.
            track(tm.Start(kDog, "runner1", 100.0f, 114.5f, 4.0f, Easing::Linear, {},
                           [&] { runOutEnd = clock; }));
        }));
    }));
    const float dt = 0.25f;
    for (int frame = 0; frame < 100; ++frame) {
        // The clock moves before the pass, so completions read the time at the end of their frame.
        clock += dt;
        tm.Update(dt);
        // Two passes have run, so 0.5 of the 1-second delay is gone. Compressing makes it 0.125 of
        // 0.25 seconds, and the next frame ends it.
        if (frame == 1) {  // half-way through the delay
            fastForwarded = true;
            tm.Compress(current, 4.0f);
        }
    }
    // 0.5 s of delay at normal speed, the rest four times as fast: 0.125 + 4 + 1 seconds later.
    EXPECT_NEAR(finishedAt, 0.5f + 0.125f + 4.0f + dt, dt + 1e-4f);
    // The tolerance of one frame is needed because stages end only on frame boundaries and a
    // follow-up stage first moves in the next pass.
    EXPECT_NEAR(runOutEnd - finishedAt, 1.0f + dt, dt + 1e-4f);
}

}  // namespace
}  // namespace mw
