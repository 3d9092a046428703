/*
 * Converts a sign-in code to signed claims and back, leaving the signature and type checks to
 * SignedToken and judging the user id and expiry itself.
 */
#include "platform/AuthCode.h"

#include <sodium.h>

#include <array>
#include <utility>

#include "platform/SignedToken.h"

namespace mw::platform {

std::string AuthCode::Encode(std::string_view key) const {
    JSONObject claims = JSONObject::object();
    claims["uid"] = userId;
    claims["name"] = displayName;
    claims["exp"] = expiresAt;
    claims["nonce"] = nonce;
    return SignedToken::Encode(kType, std::move(claims), key);
}

std::optional<AuthCode> AuthCode::Verify(std::string_view code, std::string_view key, int64_t now) {
    auto claims = SignedToken::Verify(code, kType, key);
    if (!claims)
        return std::nullopt;
    AuthCode out;
    out.userId = json::GetString(*claims, "uid");
    out.displayName = json::GetString(*claims, "name");
    out.expiresAt = json::GetInt64(*claims, "exp");
    out.nonce = json::GetString(*claims, "nonce");
    // The expiry second itself is already too late: with exp 1000, now 999 passes and now 1000
    // fails.
    if (out.userId.empty() || out.expiresAt <= now)
        return std::nullopt;
    return out;
}

std::string AuthCode::NewNonce() {
    if (sodium_init() < 0)
        return {};
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // sodium_bin2hex also writes a terminating zero, so 16 bytes need 33 characters, and pop_back
    // leaves 32.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

}  // namespace mw::platform
