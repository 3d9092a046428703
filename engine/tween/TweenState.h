#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/tween/TweenCurve.h"

namespace mw {

// The shared record behind a Tween handle. Only TweenManager changes it; handles read it, and
// keep it readable after the tween has finished or its manager has gone.
struct TweenState {
    uint64_t owner = 0;
    std::string name;
    bool isVector = false;
    Vec2 from;
    Vec2 to;
    Vec2 value;
    // Kept in double: a float sum of 1/60 s frames falls short of whole seconds, which made a
    // 1 s tween end a frame late.
    double elapsed = 0.0;
    double duration = 0.0;
    TweenCurve curve;
    std::function<void(float)> onStepFloat;
    std::function<void(Vec2)> onStepVector;
    std::function<void()> onComplete;
    bool running = true;
    bool completed = false;  // reached its end (by time or a completing stop)

    // Sums of frame steps land within this of a whole number of frames; closer counts as there.
    static constexpr double kEndTolerance = 1e-6;

    bool Ended() const { return elapsed + kEndTolerance >= duration; }
    float Progress() const {
        if (duration <= 0.0) {
            return 1.0f;
        }
        const double p = elapsed / duration;
        return p < 0.0 ? 0.0f : (p > 1.0 ? 1.0f : static_cast<float>(p));
    }
};

}  // namespace mw
