#pragma once

#include <array>
#include <cstdint>

#include "json/JSONObject.h"

namespace mw::server {

// What a puppy inherits, or what a parent passes on.
struct HoundTraits {
    int32_t gender = 1;
    // strength, endurance, focus, reflexes, trainability, recovery: the order they are drawn in
    std::array<int32_t, 6> stats{};
    int32_t weight = 30;
    std::array<int64_t, 3> colors{};  // 0xRRGGBB

    bool operator==(const HoundTraits&) const = default;
};

// A puppy's genetics, drawn with the shared generator from a seed kept with the puppy, so the
// same parents and seed always give the same puppy.
class HoundGenetics {
public:
    static constexpr std::array<const char*, 6> kStats = {"strength", "endurance",    "focus",
                                                          "reflexes", "trainability", "recovery"};

    static HoundTraits Breed(const HoundTraits& sire, const HoundTraits& dam, int32_t seed);
    // A hound's traits from its stored attributes (missing weight: 30 kg).
    static HoundTraits Of(const JSONObject& attrs);
    // Writes the traits into a hound's attributes.
    static void Write(const HoundTraits& traits, JSONObject& attrs);
    // The highest a stat may be: strength and endurance stop at 70, the others at 100.
    static int32_t Ceiling(size_t stat) { return stat < 2 ? 70 : 100; }
};

}  // namespace mw::server
