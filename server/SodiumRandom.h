#pragma once

#include "server/RandomSource.h"

namespace mw::server {

// The operating system's random numbers through libsodium (unbiased).
class SodiumRandom : public RandomSource {
public:
    uint32_t Below(uint32_t bound) override;
};

}  // namespace mw::server
