/*
 * Checks a clock that counts fixed steps of 1/60 second and turns measured real time into a number
 * of whole steps, carrying fractions over.
 */
#include <gtest/gtest.h>

#include "engine/tween/FrameClock.h"

namespace mw {
namespace {

TEST(TweenFrameClock, SixtyTicksMakeOneSecondWithoutDrift) {
    FrameClock clock;
    for (int i = 0; i < 60 * 3600; ++i) {
        clock.Tick();
    }
    EXPECT_EQ(clock.Frame(), 60u * 3600u);
    // After 216000 ticks the tolerance of a few last-place units leaves no room for accumulated
    // rounding error.
    EXPECT_DOUBLE_EQ(clock.Time(), 3600.0);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.0f / 60.0f);
}

TEST(TweenFrameClock, RealTimeBecomesWholeFramesAndStallsAreCapped) {
    FrameClock clock;
    EXPECT_EQ(clock.Accumulate(1.0 / 60.0), 1);
    EXPECT_EQ(clock.Accumulate(0.5 / 60.0), 0);
    EXPECT_EQ(clock.Accumulate(0.5 / 60.0), 1);  // the halves add up
    EXPECT_EQ(clock.Accumulate(3.0 / 60.0), 3);
    EXPECT_EQ(clock.Accumulate(-1.0), 0);
    EXPECT_EQ(clock.Accumulate(10.0), FrameClock::kMaxCatchUpFrames);
    EXPECT_EQ(clock.Accumulate(0.0), 0);  // the rest of the stall is dropped
}

}  // namespace
}  // namespace mw
