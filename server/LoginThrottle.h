#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mw::server {

// Failed sign-ins counted per key (an account's e-mail, a client address) over a sliding window,
// in memory: a restart forgets them, which only gives an attacker one more window. Keys whose
// failures have all aged out are dropped, so the map stays as small as the recent failures.
class LoginThrottle {
public:
    LoginThrottle(int64_t window, size_t limit) : window_(window), limit_(limit) {}

    // Counts a sign-in attempt for the key up front (so parallel attempts cannot slip past the
    // limit); false, counting nothing, when the key already has `limit` failures in the window.
    bool Attempt(std::string_view key, int64_t now);
    // The attempt succeeded: it no longer counts as a failure.
    void Succeeded(std::string_view key);
    // Seconds until the key may try again (0 when it is not blocked).
    int64_t RetryAfter(std::string_view key, int64_t now);

private:
    void Prune(std::deque<int64_t>& times, int64_t now) const;

    int64_t window_;
    size_t limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<int64_t>> failures_;
    size_t recordsSincePurge_ = 0;
};

}  // namespace mw::server
