/*
 * Makes random tokens as hex text and turns such text back into the hash the storage is keyed by.
 * Init must come first. OpenSession joins both halves: it stores the hash in the caller's
 * transaction and returns the text, which cannot be recovered later.
 */
#include "server/SessionTokens.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace mw::server {

namespace {
constexpr size_t kTokenBytes = 32;
constexpr size_t kMaxBytes = 32;
}  // namespace

void SessionTokens::Init() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string SessionTokens::NewToken() {
    return NewToken(kTokenBytes);
}

std::optional<TokenHash> SessionTokens::Hash(std::string_view token) {
    return Hash(token, kTokenBytes);
}

// Sizes above 32 are cut to 32 here but refused by Hash, so callers must stay within that.
std::string SessionTokens::NewToken(size_t size) {
    std::array<unsigned char, kMaxBytes> bytes{};
    size = std::min(size, kMaxBytes);
    randombytes_buf(bytes.data(), size);
    std::array<char, kMaxBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), size);
    sodium_memzero(bytes.data(), bytes.size());
    return std::string(hex.data(), size * 2);
}

std::optional<TokenHash> SessionTokens::Hash(std::string_view token, size_t size) {
    if (size > kMaxBytes || token.size() != size * 2) {
        return std::nullopt;
    }
    // sodium_hex2bin would take upper case too; refusing it leaves each token a single accepted
    // spelling.
    for (char c : token) {
        const bool digit = c >= '0' && c <= '9';
        const bool lower = c >= 'a' && c <= 'f';
        if (!digit && !lower) {
            return std::nullopt;
        }
    }
    std::array<unsigned char, kMaxBytes> bytes{};
    size_t length = 0;
    if (sodium_hex2bin(bytes.data(), bytes.size(), token.data(), token.size(), nullptr, &length,
                       nullptr) != 0 ||
        length != size) {
        return std::nullopt;
    }
    TokenHash hash{};
    crypto_generichash(hash.data(), hash.size(), bytes.data(), size, nullptr, 0);
    sodium_memzero(bytes.data(), bytes.size());
    return hash;
}

std::string SessionTokens::OpenSession(StorageTransaction& tx, int64_t uid, int64_t now,
                                       int64_t lifetime) {
    std::string token = NewToken();
    // Hash cannot come back empty here, as NewToken's text always has the form it checks. The
    // session lasts only if the caller commits.
    tx.InsertSession(*Hash(token), {uid, now, now + lifetime});
    return token;
}

}  // namespace mw::server
