/*
 * Checks the slider's arithmetic without an engine; one model passes through several ranges, so
 * each step starts from the value the last one left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/controls/SliderModel.h"

namespace mw {
namespace {

TEST(ControlsSliderModel, ValuesAreClampedRoundedAndMappedFromTheTrack) {
    SliderModel s;
    s.SetRange(10.0f, 0.0f);  // reversed on purpose
    EXPECT_FLOAT_EQ(s.Min(), 0.0f);
    EXPECT_FLOAT_EQ(s.Max(), 10.0f);
    EXPECT_TRUE(s.SetValue(2.5f));
    EXPECT_FALSE(s.SetValue(2.5f));
    EXPECT_FLOAT_EQ(s.Normalized(), 0.25f);
    EXPECT_TRUE(s.SetValue(99.0f));
    EXPECT_FLOAT_EQ(s.Value(), 10.0f);
    // NaN lands on the minimum, and going from 10 to 0 counts as a change.
    EXPECT_TRUE(s.SetValue(NAN));
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);

    s.SetWholeNumbers(true);
    EXPECT_TRUE(s.SetFromTrack(137.0f, 100.0f, 100.0f));  // 37% of 0..10
    EXPECT_FLOAT_EQ(s.Value(), 4.0f);
    EXPECT_TRUE(s.SetFromTrack(-50.0f, 100.0f, 100.0f));
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
    // A track of zero length has no position to map, so nothing changes.
    EXPECT_FALSE(s.SetFromTrack(150.0f, 100.0f, 0.0f));

    s.SetRange(0.5f, 3.5f);  // whole numbers inside a fractional range
    // The ends snap inward, to whole numbers inside the range.
    s.SetNormalized(0.0f);
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
    s.SetNormalized(1.0f);
    EXPECT_FLOAT_EQ(s.Value(), 3.0f);

    SliderModel empty;
    empty.SetRange(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(empty.Value(), 5.0f);
    EXPECT_FLOAT_EQ(empty.Normalized(), 0.0f);
}

}  // namespace
}  // namespace mw
