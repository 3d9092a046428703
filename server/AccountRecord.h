#pragma once

#include <cstdint>
#include <string>

namespace mw::server {

// The sign-in side of a registered player: e-mail (stored in lower case) and an argon2id hash of
// the password. A guest has no account row until it registers.
struct AccountRecord {
    int64_t uid = 0;
    std::string email;
    std::string passwordHash;
    bool activated = false;
    bool subscriber = false;

    bool operator==(const AccountRecord&) const = default;
};

// What a single-use link token (activation, password reset) is for.
enum class AccountTokenKind : int32_t { Activate = 1, Reset = 2 };

struct AccountTokenRecord {
    int64_t uid = 0;
    AccountTokenKind kind = AccountTokenKind::Activate;
    int64_t expiresAt = 0;
};

}  // namespace mw::server
