/*
 * Steps a xorshift state and scales its top 24 bits to 0..1, never reaching 1.
 */
#include "race_view/art/ArtNoise.h"

namespace mw {

float ArtNoise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace mw
