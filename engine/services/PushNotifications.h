#pragma once

#include <functional>
#include <string>

namespace mw {

struct PushMessage {
    std::string from;
    // False for a data-only message: nothing to show.
    bool hasNotification = true;
    std::string title;
    std::string body;
};

// The push-notification service from the game's side: a prerequisites check, then a device
// token and incoming messages through handlers. Handlers run on the main loop, from Update.
class PushNotifications {
public:
    using ReadyHandler = std::function<void(bool available, const std::string& status)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~PushNotifications() = default;

    // Checks the prerequisites; the answer comes on a later Update. When available, the token
    // and messages follow through the handlers set before.
    virtual void Start(ReadyHandler ready) = 0;
    virtual void SetTokenHandler(TokenHandler handler) = 0;
    virtual void SetMessageHandler(MessageHandler handler) = 0;
    // Once a frame.
    virtual void Update(double seconds) = 0;
};

}  // namespace mw
