#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/PlatformServiceOptions.h"
#include "engine/services/PushNotifications.h"

namespace mw {

// Desktop stand-in: the token comes from the options (flag or file), messages from the
// options' schedule or Inject. Unavailable when the options say so or no token can be read.
class LocalPushNotifications : public PushNotifications {
public:
    explicit LocalPushNotifications(const PlatformServiceOptions& options);

    void Start(ReadyHandler ready) override;
    void SetTokenHandler(TokenHandler handler) override { onToken_ = std::move(handler); }
    void SetMessageHandler(MessageHandler handler) override { onMessage_ = std::move(handler); }
    void Update(double seconds) override;

    // Delivers a message on the next Update (only once started and available).
    void Inject(PushMessage message) { injected_.push_back(std::move(message)); }

private:
    enum class State { Idle, Starting, Running, Unavailable };

    bool available_;
    std::string token_;
    std::string status_;
    std::vector<PlatformServiceOptions::ScheduledPush> schedule_;
    std::deque<PushMessage> injected_;
    ReadyHandler onReady_;
    TokenHandler onToken_;
    MessageHandler onMessage_;
    State state_ = State::Idle;
    double elapsed_ = 0;
};

}  // namespace mw
