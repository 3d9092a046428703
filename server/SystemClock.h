#pragma once

#include <cstdint>

#include "server/Clock.h"

namespace mw::server {

// Wall-clock time shifted by a fixed number of seconds (zero in normal runs).
class SystemClock : public Clock {
public:
    explicit SystemClock(int64_t offsetSeconds = 0) : offset_(offsetSeconds) {}
    int64_t Now() const override;

private:
    int64_t offset_;
};

}  // namespace mw::server
