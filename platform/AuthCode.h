#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw::platform {

// A game-services server authorisation code, as the local sign-in stand-in issues it and the
// reference server's platform sign-in accepts it. Signed claims (SignedToken, type "gs-auth"):
// "uid" the platform user id, "name" its display name, "exp" expiry in seconds since 1970,
// "nonce" random hex so that every code is distinct (the server may refuse a reused one).
struct AuthCode {
    std::string userId;
    std::string displayName;
    int64_t expiresAt = 0;
    std::string nonce;

    static constexpr std::string_view kType = "gs-auth";

    // Empty when the key is empty.
    std::string Encode(std::string_view key) const;
    // The code's fields when it is signed with key, of this type and not expired at now.
    static std::optional<AuthCode> Verify(std::string_view code, std::string_view key, int64_t now);
    // 16 random bytes as hex.
    static std::string NewNonce();
};

}  // namespace mw::platform
