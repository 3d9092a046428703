/*
 * Evaluates a tween's curve, preferring the caller's function, whose result is not clamped.
 */
#include "engine/tween/TweenCurve.h"

#include <algorithm>

namespace mw {

float TweenCurve::operator()(float progress) const {
    progress = std::clamp(progress, 0.0f, 1.0f);
    return custom_ ? custom_(progress) : Ease(easing_, progress);
}

}  // namespace mw
