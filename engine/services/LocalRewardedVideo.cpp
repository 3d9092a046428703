/*
 * Plays out the rewarded-video cycle in memory: Initialize, Load and Show only queue closures in
 * due_, and Update runs them, so each listener notice comes from Update and not from inside the
 * request. Update then counts down the current load and drives the presenter while a video is
 * showing. One placement at a time moves from loading_ to loaded_, and Show uses it up.
 */
#include "engine/services/LocalRewardedVideo.h"

#include <utility>

namespace mw {

using Outcome = PlatformServiceOptions::AdOutcome;

LocalRewardedVideo::LocalRewardedVideo(const PlatformServiceOptions& options,
                                       VideoPresenter& presenter)
    : outcome_(options.ads),
      loadSeconds_(options.adLoadSeconds),
      lengthSeconds_(options.adLengthSeconds),
      presenter_(presenter) {}

void LocalRewardedVideo::Initialize(const std::string& gameId, bool, Listener listener) {
    listener_ = std::move(listener);
    due_.push_back([this, gameId] {
        if (outcome_ == Outcome::InitFail || gameId.empty()) {
            if (listener_.onInitializeFailed)
                listener_.onInitializeFailed("INTERNAL_ERROR", "Advertising unavailable");
            return;
        }
        initialized_ = true;
        if (listener_.onInitialized)
            listener_.onInitialized();
    });
}

void LocalRewardedVideo::Load(const std::string& placement) {
    due_.push_back([this, placement] {
        if (!initialized_ || outcome_ == Outcome::Unavailable) {
            if (listener_.onLoadFailed)
                listener_.onLoadFailed(placement, "No fill");
            return;
        }
        // A new request replaces whatever was loading or loaded; the earlier placement can no
        // longer be shown.
        loaded_.clear();
        loading_ = placement;
        loadLeft_ = loadSeconds_;
    });
}

void LocalRewardedVideo::Show(const std::string& placement) {
    due_.push_back([this, placement] {
        if (showing_ || placement.empty() || placement != loaded_) {
            if (listener_.onShowFailed)
                listener_.onShowFailed(placement, "Not loaded");
            return;
        }
        loaded_.clear();
        showing_ = true;
        presenter_.Show(lengthSeconds_, [this, placement](bool completed) {
            showing_ = false;
            due_.push_back([this, placement, completed] {
                if (listener_.onShowCompleted)
                    listener_.onShowCompleted(placement, completed);
            });
        });
    });
}

void LocalRewardedVideo::Update(double seconds) {
    // The count is fixed first, so work queued by these closures waits for the next Update.
    size_t count = due_.size();
    for (size_t i = 0; i < count && !due_.empty(); ++i) {
        auto next = std::move(due_.front());
        due_.pop_front();
        next();
    }
    if (!loading_.empty()) {
        // A load begun by the loop above is charged this frame too: 2.0 s at 0.5 s a frame is
        // ready on the fourth Update, counting the one that began it.
        loadLeft_ -= seconds;
        if (loadLeft_ <= 0) {
            loaded_ = std::move(loading_);
            loading_.clear();
            if (listener_.onLoaded)
                listener_.onLoaded(loaded_);
        }
    }
    if (showing_)
        presenter_.Update(seconds);
}

}  // namespace mw
