#pragma once

#include <functional>
#include <string>

namespace mw {

// The rewarded-video advertising service from the game's side. Notices arrive on a later
// Update, on the main loop.
class RewardedVideo {
public:
    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(const std::string& error, const std::string& message)>
            onInitializeFailed;
        std::function<void(const std::string& placement)> onLoaded;
        std::function<void(const std::string& placement, const std::string& message)> onLoadFailed;
        std::function<void(const std::string& placement, const std::string& message)> onShowFailed;
        // completed: watched to the end (false: skipped).
        std::function<void(const std::string& placement, bool completed)> onShowCompleted;
    };

    virtual ~RewardedVideo() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, Listener listener) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void Update(double seconds) = 0;
};

}  // namespace mw
