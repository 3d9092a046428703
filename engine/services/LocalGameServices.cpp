/*
 * Acts out sign-in without a platform service, as directed by mode_. Authenticate and
 * RequestServerAuthCode only queue work in due_; Update runs it, changing signedIn_ and code_ and
 * then calling the handler. Codes read from outside pass through ServerAuthCode, which yields
 * nothing before Activate.
 */
#include "engine/services/LocalGameServices.h"

#include <utility>

#include "base/WallClock.h"
#include "engine/log/Log.h"
#include "platform/AuthCode.h"

namespace mw {

using Mode = PlatformServiceOptions::SignIn;

LocalGameServices::LocalGameServices(const PlatformServiceOptions& options, Clock clock)
    : mode_(options.signIn),
      userId_(options.signInUserId),
      userName_(options.signInUserName),
      key_(options.signingKey),
      clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = WallClock::SystemSeconds;
    }
    signedIn_ = mode_ == Mode::SignedIn;
    // A user signed in from the start gets a code at once, though it stays hidden until Activate.
    if (signedIn_)
        code_ = IssueCode();
}

std::string LocalGameServices::IssueCode() const {
    // The expiry is absolute: issued at clock 1000, a code runs out at 1600. The fresh nonce keeps
    // codes issued in the same second distinct.
    platform::AuthCode code{userId_, userName_, clock_() + kCodeLifetimeSeconds,
                            platform::AuthCode::NewNonce()};
    return code.Encode(key_);
}

std::string LocalGameServices::ServerAuthCode() const {
    return active_ && signedIn_ && mode_ != Mode::NoCode ? code_ : std::string();
}

void LocalGameServices::Authenticate(AuthResult done) {
    due_.push_back([this, done = std::move(done)] {
        if (mode_ == Mode::Fail) {
            signedIn_ = false;
            if (done)
                done(false, "Sign-in failed");
            return;
        }
        signedIn_ = true;
        code_ = mode_ == Mode::NoCode ? std::string() : IssueCode();
        Log::Info("Game services: signed in as " + userName_);
        if (done)
            done(true, "");
    });
}

void LocalGameServices::RequestServerAuthCode(bool forceRefresh, CodeResult done) {
    due_.push_back([this, forceRefresh, done = std::move(done)] {
        if (!signedIn_ && mode_ != Mode::Fail)
            signedIn_ = true;  // asking for a code signs the user in silently, as on a phone
        // Without forceRefresh a code already held is handed out again, keeping its first expiry.
        if (signedIn_ && mode_ != Mode::NoCode && (forceRefresh || code_.empty()))
            code_ = IssueCode();
        if (done)
            done(ServerAuthCode());
    });
}

void LocalGameServices::Update(double) {
    // Results queued by a result's own handler wait for the next frame.
    size_t count = due_.size();
    for (size_t i = 0; i < count && !due_.empty(); ++i) {
        // Taken off the queue before it runs, because its handler may add to due_.
        auto next = std::move(due_.front());
        due_.pop_front();
        next();
    }
}

}  // namespace mw
