#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Settings of the local stand-ins for the phone services, filled from command-line flags so
// that runs and tests can force each outcome. The engine's command-line parser hands every
// flag it does not know to Consume.
struct PlatformServiceOptions {
    enum class SignIn { SignedIn, SignedOut, Fail, NoCode };
    enum class StoreOutcome { Approve, Cancel, Defer, Fail, Unavailable };
    enum class AdOutcome { Watched, Skipped, Unavailable, InitFail };

    struct ScheduledPush {
        double atSeconds = 0;  // after the push service starts
        std::string title;
        std::string body;
    };

    // Push notifications.
    bool pushAvailable = true;
    std::string pushToken = "local-push-token";
    std::string pushTokenFile;  // when set, the token is read from this file
    std::vector<ScheduledPush> pushMessages;

    // Game-services sign-in.
    SignIn signIn = SignIn::SignedOut;
    std::string signInUserId = "local-player-1";
    std::string signInUserName = "Local Player";

    // In-app store.
    StoreOutcome store = StoreOutcome::Approve;
    double storeDeferSeconds = 5.0;  // a deferred payment clears after this long

    // Rewarded video.
    AdOutcome ads = AdOutcome::Watched;
    double adLoadSeconds = 2.0;
    double adLengthSeconds = 5.0;

    // Key the stand-ins sign authorisation codes and receipts with (the server checks them
    // with the same key). Defaults to the development key.
    std::string signingKey;

    PlatformServiceOptions();

    // Takes one flag ("--store") with its value. True when the flag is one of these and its value
    // is valid; false otherwise, with Error() saying why when the flag was ours but the value
    // was not.
    bool Consume(std::string_view flag, std::string_view value);
    const std::string& Error() const { return error_; }

    static std::string_view HelpText();

private:
    std::string error_;
};

}  // namespace mw
