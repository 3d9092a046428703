#pragma once

#include <functional>

namespace mw {

// Shows a full-screen video overlay with a countdown of seconds and a skip button, and calls
// done exactly once: true when the countdown ran out, false when the viewer skipped.
class VideoPresenter {
public:
    virtual ~VideoPresenter() = default;
    virtual void Show(double seconds, std::function<void(bool completed)> done) = 0;
    // Once a frame, while shown.
    virtual void Update(double seconds) = 0;
};

}  // namespace mw
