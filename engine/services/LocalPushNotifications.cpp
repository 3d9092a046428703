/*
 * Simulates push delivery from configured options, on the caller's clock. Start only arms it; the
 * first Update after that reports readiness and then the token, and later ones deliver messages as
 * elapsed_ passes their times. If the service is unavailable, Update stops there and no message is
 * delivered.
 */
#include "engine/services/LocalPushNotifications.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace mw {

namespace {

std::string Trimmed(std::string text) {
    // isspace is undefined for negative values, hence the unsigned char parameter.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() points just past the last non-space character, so only the tail goes: "abc\n" becomes
    // "abc".
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

}  // namespace

LocalPushNotifications::LocalPushNotifications(const PlatformServiceOptions& options)
    : available_(options.pushAvailable),
      token_(options.pushToken),
      schedule_(options.pushMessages) {
    // Update looks only at the front, so the list must be in time order; messages with equal times
    // keep their configured order.
    std::stable_sort(schedule_.begin(), schedule_.end(),
                     [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
    status_ = available_ ? "Available" : "UnavailableOther";
    if (available_ && !options.pushTokenFile.empty()) {
        std::ifstream in(options.pushTokenFile);
        std::ostringstream text;
        text << in.rdbuf();
        token_ = Trimmed(text.str());
        // A token file that cannot be opened or holds only white space makes push unavailable,
        // even if pushToken was set.
        if (!in || token_.empty()) {
            available_ = false;
            status_ = "UnavailableMissing";
        }
    }
}

void LocalPushNotifications::Start(ReadyHandler ready) {
    onReady_ = std::move(ready);
    state_ = State::Starting;
    elapsed_ = 0;
}

void LocalPushNotifications::Update(double seconds) {
    if (state_ == State::Starting) {
        state_ = available_ ? State::Running : State::Unavailable;
        if (onReady_)
            onReady_(available_, status_);
        if (state_ == State::Running && onToken_)
            onToken_(token_);
        // This frame's seconds are not counted, so message times run from the following Update.
        return;
    }
    if (state_ != State::Running)
        return;
    elapsed_ += seconds;
    // One long step can release several messages: with times 1 and 2, a step of 3 seconds delivers
    // both, earliest first.
    while (!schedule_.empty() && schedule_.front().atSeconds <= elapsed_) {
        PushMessage message{"local-push", true, schedule_.front().title, schedule_.front().body};
        schedule_.erase(schedule_.begin());
        if (onMessage_)
            onMessage_(message);
    }
    while (!injected_.empty()) {
        PushMessage message = std::move(injected_.front());
        injected_.pop_front();
        if (onMessage_)
            onMessage_(message);
    }
}

}  // namespace mw
