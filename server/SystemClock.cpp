/*
 * Adds the fixed offset to the system's seconds on every call.
 */
#include "server/SystemClock.h"

#include "base/WallClock.h"

namespace mw::server {

int64_t SystemClock::Now() const {
    return WallClock::SystemSeconds() + offset_;
}

}  // namespace mw::server
