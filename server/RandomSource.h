#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>

namespace mw::server {

// The server's source of chance. Unseeded it draws from the system's secure source; seeded (for
// scripted runs) it repeats the same numbers in the same order. Safe to share between threads.
class RandomSource {
public:
    explicit RandomSource(std::optional<uint64_t> seed = std::nullopt);

    // A number from 0 to bound - 1 (bound > 0).
    uint32_t Uniform(uint32_t bound);
    // A race seed: a positive 31-bit number, as the client reads seeds into 32-bit integers.
    int32_t NewSeed();

private:
    std::mutex mutex_;
    std::optional<std::mt19937_64> seeded_;
};

}  // namespace mw::server
