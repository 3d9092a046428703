/*
 * Counts a video down by the seconds passed to Update and reports once, at its end or at the skip
 * point.
 */
#include "engine/services/AutoVideoPresenter.h"

#include <cmath>
#include <utility>

namespace mw {

void AutoVideoPresenter::Show(double seconds, std::function<void(bool completed)> done) {
    remaining_ = seconds;
    shownFor_ = 0;
    done_ = std::move(done);
}

void AutoVideoPresenter::Update(double seconds) {
    if (!done_)
        return;
    remaining_ -= seconds;
    shownFor_ += seconds;
    bool finished = remaining_ <= 0;
    bool skip = !watchToEnd_ && shownFor_ >= kSkipAfterSeconds;
    if (finished || skip) {
        // Cleared before the call, so that the callback can Show another video without losing it.
        auto done = std::move(done_);
        done_ = nullptr;
        // Skipping wins when one step passes both points.
        done(finished && !skip);
    }
}

int AutoVideoPresenter::CountdownSeconds() const {
    return remaining_ > 0 ? static_cast<int>(std::ceil(remaining_)) : 0;
}

}  // namespace mw
