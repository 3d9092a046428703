#pragma once

#include <cstdint>

namespace mw {

// A small deterministic generator for art details (grass tufts, crowd colours): the same art
// on every run, independent of the race generator.
class ArtNoise {
public:
    explicit ArtNoise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // 0..1
    float Next();
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

}  // namespace mw
