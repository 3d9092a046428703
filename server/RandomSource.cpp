/*
 * Draws bounded numbers and race seeds, from libsodium unless a seed was given.
 */
#include "server/RandomSource.h"

#include <sodium.h>

namespace mw::server {

RandomSource::RandomSource(std::optional<uint64_t> seed) {
    if (seed) {
        seeded_.emplace(*seed);
    }
}

uint32_t RandomSource::Uniform(uint32_t bound) {
    if (bound <= 1) {
        return 0;
    }
    if (!seeded_) {
        return randombytes_uniform(bound);
    }
    std::lock_guard lock(mutex_);
    return static_cast<uint32_t>((*seeded_)() % bound);
}

int32_t RandomSource::NewSeed() {
    // The draw spans 0 to 0x7FFFFFFD, so adding 1 gives 1 to 0x7FFFFFFE.
    return static_cast<int32_t>(Uniform(0x7FFFFFFE) + 1);
}

}  // namespace mw::server
