/*
 * Draws evenly from 0 to bound - 1; bounds below 2 give 0.
 */
#include "server/SodiumRandom.h"

#include <sodium.h>

namespace mw::server {

uint32_t SodiumRandom::Below(uint32_t bound) {
    return randombytes_uniform(bound);
}

}  // namespace mw::server
