/*
 * Registers token and message handlers with the push service and then starts it. All three
 * callbacks share one flag, which the start callback sets to the reported availability, so tokens
 * and messages are ignored while it is false.
 */
#include "core/screens/PushNotificationHookup.h"

#include <memory>
#include <string>

#include "core/GameMessage.h"
#include "core/Utils.h"
#include "core/screens/AuthStartup.h"
#include "engine/services/PushNotifications.h"

namespace mw {

void PushNotificationHookup::Start(PushNotifications& push) {
    // The handlers act only once the service has said its prerequisites are met.
    auto ready = std::make_shared<bool>(false);
    // The handlers run after Start has returned, so they share ownership of the flag. They are set
    // before the service starts so that nothing it delivers early finds them missing.
    push.SetTokenHandler([ready](const std::string& token) {
        if (!*ready) {
            return;
        }
        // The token itself never goes to the log.
        Utils::Log("Received Registration Token: ");
        AuthStartup::firebaseToken = token;
    });
    push.SetMessageHandler([ready](const PushMessage& message) {
        if (*ready) {
            MessageReceived(message);
        }
    });
    push.Start([ready](bool available, const std::string& status) {
        *ready = available;
        if (!available) {
            Utils::LogWarning("Push notifications are not available: " + status);
        }
    });
}

void PushNotificationHookup::MessageReceived(const PushMessage& message) {
    // Without a message box the message is dropped and not even logged.
    if (!GameMessage::current) {
        return;
    }
    Utils::Log("Received a new message from: " + message.from);
    if (message.hasNotification) {
        GameMessage::AddMessage(message.body, message.title, "", "OK", {}, "", {}, false);
    }
}

}  // namespace mw
