#include "server/SystemClock.h"

#include <chrono>

namespace mw::server {

int64_t SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset_;
}

}  // namespace mw::server
