#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace mw::server {

// argon2id password hashes in libsodium's string form (algorithm, limits and salt included), so
// a hash made with other limits still verifies.
class PasswordHasher {
public:
    // cheap: libsodium's minimum limits, for test runs under the sanitizers only.
    explicit PasswordHasher(bool cheap = false);

    // Nothing when the system refuses the memory the hash needs.
    std::optional<std::string> Hash(std::string_view password) const;
    bool Verify(const std::string& hash, std::string_view password) const;
    // Spends the time of one verification without a stored hash, so a sign-in for an unknown
    // e-mail takes as long as a wrong password.
    void VerifyNothing(std::string_view password) const;
    // Bytes of memory one hash takes.
    size_t MemoryLimit() const { return memLimit_; }

private:
    unsigned long long opsLimit_;
    size_t memLimit_;
    // Made on first use: hashing at full cost when the server starts would slow every start.
    mutable std::once_flag decoyOnce_;
    mutable std::string decoy_;
};

}  // namespace mw::server
