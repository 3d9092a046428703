#pragma once

#include <cstdint>

namespace mw::server {

// Where the server's draws come from: libsodium in production (SodiumRandom), a seeded generator
// in tests (SeededRandom), so a test can make a craft come out as it needs. Safe to call from
// every request thread at once.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform value in [0, bound); bound must be above 0.
    virtual uint32_t Below(uint32_t bound) = 0;
};

}  // namespace mw::server
