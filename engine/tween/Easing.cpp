/*
 * Turns tween progress into an eased value with closed formulas, and gives each curve its name.
 * Ease clamps its input first, so the formulas deal with 0..1 only. The bounce curves all go
 * through BounceOut, flipped or halved as needed. Nothing is stored between calls.
 */
#include "engine/tween/Easing.h"

#include <algorithm>

namespace mw {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness. As n is d squared, the first climbs from 0 to 1 at t =
// 1/d. Each later one is centred on its interval and lifted so that it touches 1 at both ends:
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Ease(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return t * (2.0f - t);
        case Easing::QuadInOut:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Easing::CubicIn:
            return t * t * t;
        case Easing::CubicOut: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Easing::CubicInOut: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Easing::BackIn:
            // Stays below 0 until t passes about 0.63; at 0.5 it is about -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Easing::BackOut: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Easing::BackInOut: {
            float u = 2.0f * t;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            }
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Easing::BounceIn:
            // BounceOut turned round in both time and value.
            return 1.0f - BounceOut(1.0f - t);
        case Easing::BounceOut:
            return BounceOut(t);
        case Easing::BounceInOut:
            return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// The names are literals, so the returned view stays valid for the whole run.
std::string_view EasingName(Easing easing) {
    switch (easing) {
        case Easing::Linear:
            return "Linear";
        case Easing::QuadIn:
            return "QuadIn";
        case Easing::QuadOut:
            return "QuadOut";
        case Easing::QuadInOut:
            return "QuadInOut";
        case Easing::CubicIn:
            return "CubicIn";
        case Easing::CubicOut:
            return "CubicOut";
        case Easing::CubicInOut:
            return "CubicInOut";
        case Easing::BackIn:
            return "BackIn";
        case Easing::BackOut:
            return "BackOut";
        case Easing::BackInOut:
            return "BackInOut";
        case Easing::BounceIn:
            return "BounceIn";
        case Easing::BounceOut:
            return "BounceOut";
        case Easing::BounceInOut:
            return "BounceInOut";
    }
    return "?";
}

}  // namespace mw
