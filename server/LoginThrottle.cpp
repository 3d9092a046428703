/*
 * Keeps the times of counted sign-ins per key under one mutex: Attempt records a time up front,
 * Succeeded takes the latest one back, and RetryAfter works out the wait from the oldest time
 * left.
 */
#include "server/LoginThrottle.h"

#include <algorithm>

namespace mw::server {

void LoginThrottle::Prune(std::deque<int64_t>& times, int64_t now) const {
    // A front time later than now goes too, so a clock set back does not leave the key blocked by
    // it.
    while (!times.empty() && (times.front() <= now - window_ || times.front() > now)) {
        times.pop_front();
    }
}

bool LoginThrottle::Attempt(std::string_view key, int64_t now) {
    std::lock_guard lock(mutex_);
    auto& times = failures_[std::string(key)];
    Prune(times, now);
    if (times.size() >= limit_) {
        return false;
    }
    times.push_back(now);
    // Every 1024th counted attempt sweeps all keys, since a key that is not tried again would
    // otherwise keep its entry.
    if (++recordsSincePurge_ >= 1024) {
        recordsSincePurge_ = 0;
        for (auto entry = failures_.begin(); entry != failures_.end();) {
            Prune(entry->second, now);
            entry = entry->second.empty() ? failures_.erase(entry) : std::next(entry);
        }
    }
    return true;
}

void LoginThrottle::Succeeded(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = failures_.find(std::string(key));
    if (it == failures_.end()) {
        return;
    }
    if (!it->second.empty()) {
        it->second.pop_back();
    }
    if (it->second.empty()) {
        failures_.erase(it);
    }
}

int64_t LoginThrottle::RetryAfter(std::string_view key, int64_t now) {
    std::lock_guard lock(mutex_);
    const auto it = failures_.find(std::string(key));
    if (it == failures_.end()) {
        return 0;
    }
    Prune(it->second, now);
    if (it->second.size() < limit_) {
        return 0;
    }
    // With a window of 900, an oldest time of 1000 and now at 1300, the wait is 600.
    return std::max<int64_t>(1, it->second.front() + window_ - now);
}

}  // namespace mw::server
