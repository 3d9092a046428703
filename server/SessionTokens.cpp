#include "server/SessionTokens.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace mw::server {

namespace {
constexpr size_t kTokenBytes = 32;
}

void SessionTokens::Init() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::string SessionTokens::NewToken() {
    std::array<unsigned char, kTokenBytes> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::array<char, kTokenBytes * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    sodium_memzero(bytes.data(), bytes.size());
    return std::string(hex.data(), kTokenBytes * 2);
}

std::optional<TokenHash> SessionTokens::Hash(std::string_view token) {
    if (token.size() != kTokenBytes * 2) {
        return std::nullopt;
    }
    for (char c : token) {
        const bool digit = c >= '0' && c <= '9';
        const bool lower = c >= 'a' && c <= 'f';
        if (!digit && !lower) {
            return std::nullopt;
        }
    }
    std::array<unsigned char, kTokenBytes> bytes{};
    size_t length = 0;
    if (sodium_hex2bin(bytes.data(), bytes.size(), token.data(), token.size(), nullptr, &length,
                       nullptr) != 0 ||
        length != kTokenBytes) {
        return std::nullopt;
    }
    TokenHash hash{};
    crypto_generichash(hash.data(), hash.size(), bytes.data(), bytes.size(), nullptr, 0);
    sodium_memzero(bytes.data(), bytes.size());
    return hash;
}

std::string SessionTokens::OpenSession(StorageTransaction& tx, int64_t uid, int64_t now,
                                       int64_t lifetime) {
    std::string token = NewToken();
    tx.InsertSession(*Hash(token), {uid, now, now + lifetime});
    return token;
}

}  // namespace mw::server
