#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/services/PlatformServiceOptions.h"
#include "engine/services/RewardedVideo.h"
#include "engine/services/VideoPresenter.h"

namespace mw {

// Desktop stand-in: initialises on the next frame (or fails with --ads init-fail), loads a
// placement after adLoadSeconds (or fails with --ads unavailable), and shows it through the
// presenter for adLengthSeconds; the presenter's answer (watched or skipped) is the completion
// state. Showing something not loaded is a show failure.
class LocalRewardedVideo : public RewardedVideo {
public:
    // presenter must outlive this object.
    LocalRewardedVideo(const PlatformServiceOptions& options, VideoPresenter& presenter);

    void Initialize(const std::string& gameId, bool testMode, Listener listener) override;
    void Load(const std::string& placement) override;
    void Show(const std::string& placement) override;
    void Update(double seconds) override;

private:
    PlatformServiceOptions::AdOutcome outcome_;
    double loadSeconds_;
    double lengthSeconds_;
    VideoPresenter& presenter_;
    Listener listener_;
    bool initialized_ = false;
    bool showing_ = false;
    std::string loading_;
    double loadLeft_ = 0;
    std::string loaded_;
    std::deque<std::function<void()>> due_;
};

}  // namespace mw
