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
    float elapsed = 0.0f;
    float duration = 0.0f;
    TweenCurve curve;
    std::function<void(float)> onStepFloat;
    std::function<void(Vec2)> onStepVector;
    std::function<void()> onComplete;
    bool running = true;
    bool completed = false;  // reached its end (by time or a completing stop)

    float Progress() const {
        if (duration <= 0.0f) {
            return 1.0f;
        }
        float p = elapsed / duration;
        return p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    }
};

}  // namespace mw
