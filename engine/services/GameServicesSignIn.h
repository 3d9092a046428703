#pragma once

#include <functional>
#include <string>

namespace mw {

// The phone platform's game-services sign-in from the game's side. Results come on a later
// Update, on the main loop.
class GameServicesSignIn {
public:
    using AuthResult = std::function<void(bool success, const std::string& message)>;
    using CodeResult = std::function<void(const std::string& code)>;

    virtual ~GameServicesSignIn() = default;

    // Sets the client up to ask for a server authorisation code and an identity token.
    virtual void Activate() = 0;
    virtual bool IsSignedIn() const = 0;
    // The current server authorisation code; empty when there is none.
    virtual std::string ServerAuthCode() const = 0;
    // The interactive sign-in.
    virtual void Authenticate(AuthResult done) = 0;
    // A new code (forceRefresh asks the platform for a fresh one); empty when none.
    virtual void RequestServerAuthCode(bool forceRefresh, CodeResult done) = 0;
    virtual void SignOut() = 0;
    virtual void Update(double seconds) = 0;
};

}  // namespace mw
