#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/StorageTransaction.h"

namespace mw::server {

// Session tokens: 32 random bytes sent as 64 lower-case hex digits. Only a keyless BLAKE2b hash of
// the bytes is stored, so a copy of the database cannot be used to sign in.
class SessionTokens {
public:
    // Must run once before any other call (idempotent, thread-safe).
    static void Init();
    static std::string NewToken();
    // The hash of a token's bytes, or nothing when the text is not a well-formed token.
    static std::optional<TokenHash> Hash(std::string_view token);
    // The same for one-time texts of other lengths (training checks): `bytes` random bytes as
    // lower-case hex, and the hash of such a text.
    static std::string NewToken(size_t bytes);
    static std::optional<TokenHash> Hash(std::string_view token, size_t bytes);
    // A new session for the player, stored by its hash; returns the token to hand out.
    static std::string OpenSession(StorageTransaction& tx, int64_t uid, int64_t now,
                                   int64_t lifetime);
};

}  // namespace mw::server
