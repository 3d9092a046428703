#pragma once

namespace mw {

class PushNotifications;
struct PushMessage;

// Connects the push-notification service to the game: once its prerequisites are met, a new
// device token is kept in AuthStartup::firebaseToken (for the server) and an incoming
// notification is shown as a message box.
class PushNotificationHookup {
public:
    static void Start(PushNotifications& push);
    // What an incoming message does: a box with its title and body when the scene has one.
    static void MessageReceived(const PushMessage& message);
};

}  // namespace mw
