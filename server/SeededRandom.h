#pragma once

#include <cstdint>
#include <mutex>
#include <random>

#include "server/RandomSource.h"

namespace mw::server {

// A repeatable source for tests: the same seed gives the same draws on every platform (the
// 32-bit Mersenne Twister with rejection, no library distribution).
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}
    uint32_t Below(uint32_t bound) override;

private:
    std::mutex mutex_;
    std::mt19937 engine_;
};

}  // namespace mw::server
