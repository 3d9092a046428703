#include "engine/services/PlatformServiceOptions.h"

#include <fstream>
#include <string>
#include <utility>

#include "json/JSONObject.h"
#include "platform/DevelopmentKey.h"

namespace mw {

namespace {

// Accepts 0 to 86400 inclusive; out is written only after the checks, which lets Consume pass the
// option field itself.
bool ParseSeconds(std::string_view text, double& out) {
    double value = 0;
    if (!json::ParseDouble(text, value) || value < 0 || value > 86400)
        return false;
    out = value;
    return true;
}

}  // namespace

PlatformServiceOptions::PlatformServiceOptions() : signingKey(platform::kDevelopmentSigningKey) {}

std::string_view PlatformServiceOptions::HelpText() {
    return "Local stand-ins for the phone services:\n"
           "  --push available|unavailable      push service prerequisites met or not\n"
           "  --push-token TOKEN                device token handed to the game\n"
           "  --push-token-file PATH            read the device token from a file\n"
           "  --push-message S:TITLE|BODY       deliver a notification S seconds after start\n"
           "  --signin signed-in|signed-out|fail|no-code\n"
           "                                    game-services user state and sign-in outcome\n"
           "  --signin-user ID:NAME             the game-services user\n"
           "  --store approve|cancel|defer|fail|unavailable\n"
           "                                    outcome of every store purchase\n"
           "  --store-defer-seconds S           when a deferred payment clears\n"
           "  --ads watched|skipped|unavailable|init-fail\n"
           "                                    outcome of every rewarded video\n"
           "  --ad-load-seconds S               time a video takes to load\n"
           "  --ad-seconds S                    length of a video\n"
           "  --signing-key KEY                 key for authorisation codes and receipts\n"
           "  --signing-key-file PATH           read that key from a file (keeps it out of the\n"
           "                                    process list)\n";
}

bool PlatformServiceOptions::Consume(std::string_view flag, std::string_view value) {
    // Cleared on each call so that an error from an earlier flag is not taken for this one's.
    error_.clear();
    auto bad = [&](std::string_view expected) {
        error_ = std::string(flag) + ": expected " + std::string(expected) + ", got \"" +
                 std::string(value) + "\"";
        return false;
    };
    if (flag == "--push") {
        if (value != "available" && value != "unavailable")
            return bad("available or unavailable");
        pushAvailable = value == "available";
        return true;
    }
    if (flag == "--push-token") {
        if (value.empty())
            return bad("a token");
        pushToken = value;
        return true;
    }
    if (flag == "--push-token-file") {
        if (value.empty())
            return bad("a file path");
        pushTokenFile = value;
        return true;
    }
    if (flag == "--push-message") {
        size_t colon = value.find(':');
        size_t bar = value.find('|');
        ScheduledPush push;
        // The first colon and the first bar are the separators, and the colon must come before the
        // bar. "3:Hi|Back" has them at 1 and 4, giving 3 seconds, a title of 4 - 1 - 1 = 2
        // characters, "Hi", and the body "Back". Later bars belong to the body, and title and body
        // may be empty.
        if (colon == std::string_view::npos || bar == std::string_view::npos || bar < colon ||
            !ParseSeconds(value.substr(0, colon), push.atSeconds)) {
            return bad("SECONDS:TITLE|BODY");
        }
        push.title = value.substr(colon + 1, bar - colon - 1);
        push.body = value.substr(bar + 1);
        pushMessages.push_back(std::move(push));
        return true;
    }
    if (flag == "--signin") {
        if (value == "signed-in")
            signIn = SignIn::SignedIn;
        else if (value == "signed-out")
            signIn = SignIn::SignedOut;
        else if (value == "fail")
            signIn = SignIn::Fail;
        else if (value == "no-code")
            signIn = SignIn::NoCode;
        else
            return bad("signed-in, signed-out, fail or no-code");
        return true;
    }
    if (flag == "--signin-user") {
        size_t colon = value.find(':');
        // Neither part may be empty: "7:Ann" passes, ":Ann" and "7:" do not. Only the first colon
        // splits, so a name may contain colons.
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == value.size())
            return bad("ID:NAME");
        signInUserId = value.substr(0, colon);
        signInUserName = value.substr(colon + 1);
        return true;
    }
    if (flag == "--store") {
        if (value == "approve")
            store = StoreOutcome::Approve;
        else if (value == "cancel")
            store = StoreOutcome::Cancel;
        else if (value == "defer")
            store = StoreOutcome::Defer;
        else if (value == "fail")
            store = StoreOutcome::Fail;
        else if (value == "unavailable")
            store = StoreOutcome::Unavailable;
        else
            return bad("approve, cancel, defer, fail or unavailable");
        return true;
    }
    // The right side runs only when parsing fails, and it sets the error and yields false.
    if (flag == "--store-defer-seconds")
        return ParseSeconds(value, storeDeferSeconds) || bad("seconds");
    if (flag == "--ads") {
        if (value == "watched")
            ads = AdOutcome::Watched;
        else if (value == "skipped")
            ads = AdOutcome::Skipped;
        else if (value == "unavailable")
            ads = AdOutcome::Unavailable;
        else if (value == "init-fail")
            ads = AdOutcome::InitFail;
        else
            return bad("watched, skipped, unavailable or init-fail");
        return true;
    }
    if (flag == "--ad-load-seconds")
        return ParseSeconds(value, adLoadSeconds) || bad("seconds");
    if (flag == "--ad-seconds")
        return ParseSeconds(value, adLengthSeconds) || bad("seconds");
    if (flag == "--signing-key") {
        if (value.size() < 16)
            return bad("a key of at least 16 characters");
        // Shares its field with --signing-key-file, so whichever flag comes last decides the key.
        signingKey = value;
        return true;
    }
    if (flag == "--signing-key-file") {
        std::ifstream in{std::string(value)};
        std::string key;
        // Only the first line counts. A file that cannot be opened leaves key empty, so it fails
        // the same length test as a short key.
        std::getline(in, key);
        // Trailing carriage returns and spaces go before the length test, so a 16-character key
        // saved with Windows line endings is not counted as 17 and does not sign with a stray
        // character.
        while (!key.empty() && (key.back() == '\r' || key.back() == ' '))
            key.pop_back();
        if (key.size() < 16)
            return bad("a readable file holding a key of at least 16 characters");
        signingKey = key;
        return true;
    }
    return false;
}

}  // namespace mw
