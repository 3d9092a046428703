#include "server/SeededRandom.h"

namespace mw::server {

uint32_t SeededRandom::Below(uint32_t bound) {
    // Values from the top partial block of 2^32 would favour the low results: draw again.
    const uint32_t limit = static_cast<uint32_t>(0x1'0000'0000ULL - 0x1'0000'0000ULL % bound);
    std::lock_guard<std::mutex> lock(mutex_);
    for (;;) {
        const uint32_t value = static_cast<uint32_t>(engine_());
        if (limit == 0 || value < limit) {
            return value % bound;
        }
    }
}

}  // namespace mw::server
