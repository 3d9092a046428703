#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/services/GameServicesSignIn.h"
#include "engine/services/PlatformServiceOptions.h"

namespace mw {

// Desktop stand-in: a configured user who is signed in or not (--signin). Codes are
// platform::AuthCode tokens signed with the options' key, valid for ten minutes, which the
// reference server's platform sign-in accepts. "fail" refuses the interactive sign-in;
// "no-code" signs in but never yields a code.
class LocalGameServices : public GameServicesSignIn {
public:
    static constexpr int64_t kCodeLifetimeSeconds = 600;
    using Clock = std::function<int64_t()>;

    // clock: seconds since 1970 (system clock when empty).
    explicit LocalGameServices(const PlatformServiceOptions& options, Clock clock = {});

    void Activate() override { active_ = true; }
    bool IsSignedIn() const override { return signedIn_; }
    std::string ServerAuthCode() const override;
    void Authenticate(AuthResult done) override;
    void RequestServerAuthCode(bool forceRefresh, CodeResult done) override;
    void SignOut() override { signedIn_ = false; }
    void Update(double seconds) override;

private:
    std::string IssueCode() const;

    PlatformServiceOptions::SignIn mode_;
    std::string userId_;
    std::string userName_;
    std::string key_;
    Clock clock_;
    bool active_ = false;
    bool signedIn_ = false;
    std::string code_;
    std::deque<std::function<void()>> due_;
};

}  // namespace mw
