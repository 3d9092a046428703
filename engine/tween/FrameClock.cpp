#include "engine/tween/FrameClock.h"

namespace mw {

int FrameClock::Accumulate(double realSeconds) {
    if (realSeconds > 0.0) {
        backlog_ += realSeconds;
    }
    constexpr double step = 1.0 / kFramesPerSecond;
    // A hair of tolerance so that 1/60 s of real time makes exactly one frame.
    int due = static_cast<int>((backlog_ + 1e-9) / step);
    if (due > kMaxCatchUpFrames) {
        backlog_ = 0.0;
        return kMaxCatchUpFrames;
    }
    backlog_ -= due * step;
    if (backlog_ < 0.0) {
        backlog_ = 0.0;
    }
    return due;
}

}  // namespace mw
