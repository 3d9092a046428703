#pragma once

#include <functional>

#include "engine/services/VideoPresenter.h"

namespace mw {

// Plays every video without a screen: watches it to the end, or presses skip after
// skipAfterSeconds (the --ads flag decides which).
class AutoVideoPresenter : public VideoPresenter {
public:
    static constexpr double kSkipAfterSeconds = 1.0;

    explicit AutoVideoPresenter(bool watchToEnd) : watchToEnd_(watchToEnd) {}
    void Show(double seconds, std::function<void(bool completed)> done) override;
    void Update(double seconds) override;
    bool Showing() const { return static_cast<bool>(done_); }
    // Whole seconds left on the countdown, as an overlay would show it.
    int CountdownSeconds() const;

private:
    bool watchToEnd_;
    double remaining_ = 0;
    double shownFor_ = 0;
    std::function<void(bool)> done_;
};

}  // namespace mw
