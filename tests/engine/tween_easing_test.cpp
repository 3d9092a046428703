/*
 * Checks the easing functions at their ends, outside their range and at hand-computed inner
 * points, then the curve wrapper that holds either a named easing or a custom function. Both
 * routes must clamp progress to 0..1 before the shape is applied.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenCurve.h"

namespace mw {
namespace {

TEST(TweenEasing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Easing e : kAllEasings) {
        SCOPED_TRACE(std::string(EasingName(e)));
        EXPECT_NEAR(Ease(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease(e, 1.0f), 1.0f, 1e-6f);
        // Progress outside 0..1 is clamped, never extrapolated.
        EXPECT_NEAR(Ease(e, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease(e, 1.5f), 1.0f, 1e-6f);
    }
}

TEST(TweenEasing, KnownInnerPoints) {
    struct Case {
        Easing easing;
        float t;
        float expected;
    };
    // The in-out rows can be checked by halves: QuadInOut at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // BounceInOut at 0.25 is half of BounceIn at 0.5, 0.234375 / 2 = 0.1171875.
    const Case cases[] = {
        {Easing::Linear, 0.5f, 0.5f},
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::QuadIn, 0.5f, 0.25f},
        {Easing::QuadOut, 0.5f, 0.75f},
        {Easing::QuadInOut, 0.25f, 0.125f},
        {Easing::QuadInOut, 0.5f, 0.5f},
        {Easing::QuadInOut, 0.75f, 0.875f},
        {Easing::CubicIn, 0.5f, 0.125f},
        {Easing::CubicOut, 0.5f, 0.875f},
        {Easing::CubicInOut, 0.25f, 0.0625f},
        {Easing::CubicInOut, 0.5f, 0.5f},
        {Easing::CubicInOut, 0.75f, 0.9375f},
        // Back dips below 0 on the way in and overshoots 1 on the way out.
        {Easing::BackIn, 0.5f, -0.0876975f},
        {Easing::BackOut, 0.5f, 1.0876975f},
        {Easing::BackInOut, 0.25f, -0.0996818f},
        {Easing::BackInOut, 0.5f, 0.5f},
        {Easing::BackInOut, 0.75f, 1.0996818f},
        {Easing::BounceOut, 0.5f, 0.765625f},
        {Easing::BounceOut, 1.0f / 2.75f, 1.0f},
        {Easing::BounceIn, 0.5f, 0.234375f},
        {Easing::BounceInOut, 0.25f, 0.1171875f},
        {Easing::BounceInOut, 0.5f, 0.5f},
        {Easing::BounceInOut, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EasingName(c.easing)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Ease(c.easing, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEasing, CurveUsesEasingOrCustomFunctionOnClampedProgress) {
    TweenCurve quad = Easing::QuadIn;
    EXPECT_FLOAT_EQ(quad(0.5f), 0.25f);
    EXPECT_FALSE(quad.IsCustom());

    // Starts at a value that clamped progress cannot take.
    float seen = -1.0f;
    TweenCurve custom = [&seen](float t) {
        seen = t;
        return t * 0.5f;
    };
    EXPECT_TRUE(custom.IsCustom());
    EXPECT_FLOAT_EQ(custom(0.4f), 0.2f);
    // Progress 3 reaches the function as 1, hence 0.5 and not 1.5. Only the input is clamped; the
    // Back rows above show that results may leave 0..1.
    EXPECT_FLOAT_EQ(custom(3.0f), 0.5f);
    EXPECT_FLOAT_EQ(seen, 1.0f);
}

}  // namespace
}  // namespace mw
