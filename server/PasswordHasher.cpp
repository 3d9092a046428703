/*
 * Wraps libsodium's password hashing: the constructor picks the cost for new hashes, while Verify
 * takes cost and salt from the stored string itself.
 */
#include "server/PasswordHasher.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace mw::server {

PasswordHasher::PasswordHasher(bool cheap)
    : opsLimit_(cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      memLimit_(cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) {
    // sodium_init returns 1 when the library is already set up, so creating several hashers is
    // fine.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

std::optional<std::string> PasswordHasher::Hash(std::string_view password) const {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    // The buffer ends in a NUL, and the string is cut there.
    return std::string(out.data());
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view password) const {
    // A valid hash must leave room for its terminating NUL within crypto_pwhash_STRBYTES.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) const {
    // Simultaneous first calls wait here until the decoy is made, so it can be read afterwards
    // without a lock.
    std::call_once(decoyOnce_, [this] {
        std::array<unsigned char, 16> random{};
        randombytes_buf(random.data(), random.size());
        decoy_ = Hash(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()))
                     .value_or("");
    });
    (void)Verify(decoy_, password);
}

}  // namespace mw::server
