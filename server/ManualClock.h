#pragma once

#include <atomic>
#include <cstdint>

#include "server/Clock.h"

namespace mw::server {

// A clock that only moves when told to; safe to read from the server's threads while a test sets
// it.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t start) : now_(start) {}
    int64_t Now() const override { return now_.load(); }
    void Set(int64_t now) { now_.store(now); }
    void Advance(int64_t seconds) { now_.fetch_add(seconds); }

private:
    std::atomic<int64_t> now_;
};

}  // namespace mw::server
