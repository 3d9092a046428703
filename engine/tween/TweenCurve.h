#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/tween/Easing.h"

namespace mw {

// What maps a tween's progress to its blend between from and to: a built-in easing or a
// function of the caller's own (a hound's run follows its scenario curve).
class TweenCurve {
public:
    TweenCurve(Easing easing = Easing::Linear) : easing_(easing) {}  // NOLINT: implicit on purpose
    template <class F>
    requires std::invocable<F&, float> &&(!std::same_as<std::decay_t<F>, TweenCurve>)TweenCurve(F f)
        : custom_(std::move(f)) {}  // NOLINT: implicit on purpose

    // Progress is clamped to 0..1 before either kind of curve sees it.
    float operator()(float progress) const;
    bool IsCustom() const { return static_cast<bool>(custom_); }
    Easing GetEasing() const { return easing_; }

private:
    Easing easing_ = Easing::Linear;
    std::function<float(float)> custom_;
};

}  // namespace mw
