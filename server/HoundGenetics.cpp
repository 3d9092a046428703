#include "server/HoundGenetics.h"

#include <algorithm>

#include "race/MersenneTwister.h"
#include "server/HoundCare.h"

namespace mw::server {

namespace {

constexpr int64_t kMaxColor = 0xFFFFFF;

int64_t FloorHalf(int64_t sum) {
    return sum >= 0 ? sum / 2 : -((1 - sum) / 2);
}

// Each channel the mean of both.
int64_t MeanColor(int64_t a, int64_t b) {
    int64_t out = 0;
    for (const int shift : {16, 8, 0}) {
        out |= FloorHalf(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) << shift;
    }
    return out;
}

}  // namespace

// The draws, in this order: gender, the six stats, weight, then per colour whether it is the
// parents' mean and, when not, whose it is. The generator's rare max + 1 result counts as the
// range's top (a female, the dam's colour) and clamping keeps every value in range.
HoundTraits HoundGenetics::Breed(const HoundTraits& sire, const HoundTraits& dam, int32_t seed) {
    MersenneTwister mt(seed);
    HoundTraits puppy;
    puppy.gender = mt.MT_rand(1, 2) == 1 ? 1 : 2;
    for (size_t i = 0; i < puppy.stats.size(); ++i) {
        const int64_t mean = FloorHalf(int64_t{sire.stats[i]} + dam.stats[i]);
        const int64_t value = mean + static_cast<int64_t>(mt.MT_rand(0, 8)) - 4;
        puppy.stats[i] = static_cast<int32_t>(std::clamp<int64_t>(value, 1, Ceiling(i)));
    }
    const int64_t weight =
        FloorHalf(int64_t{sire.weight} + dam.weight) + static_cast<int64_t>(mt.MT_rand(0, 4)) - 2;
    puppy.weight = static_cast<int32_t>(
        std::clamp<int64_t>(weight, HoundCare::kMinWeight, HoundCare::kMaxWeight));
    for (size_t i = 0; i < puppy.colors.size(); ++i) {
        const int64_t s = std::clamp<int64_t>(sire.colors[i], 0, kMaxColor);
        const int64_t d = std::clamp<int64_t>(dam.colors[i], 0, kMaxColor);
        if (mt.MT_rand(1, 10) == 1) {
            puppy.colors[i] = MeanColor(s, d);
        } else {
            puppy.colors[i] = mt.MT_rand(0, 1) == 0 ? s : d;
        }
    }
    return puppy;
}

HoundTraits HoundGenetics::Of(const JSONObject& attrs) {
    HoundTraits t;
    t.gender = json::GetInt(attrs, "gender", 1);
    for (size_t i = 0; i < kStats.size(); ++i) {
        t.stats[i] = json::GetInt(attrs, kStats[i]);
    }
    t.weight = json::GetInt(attrs, "weight", HoundCare::kDefaultWeight);
    t.colors = {json::GetInt64(attrs, "color1"), json::GetInt64(attrs, "color2"),
                json::GetInt64(attrs, "color3")};
    return t;
}

void HoundGenetics::Write(const HoundTraits& t, JSONObject& attrs) {
    attrs["gender"] = t.gender;
    for (size_t i = 0; i < kStats.size(); ++i) {
        attrs[kStats[i]] = t.stats[i];
    }
    attrs["weight"] = t.weight;
    attrs["color1"] = t.colors[0];
    attrs["color2"] = t.colors[1];
    attrs["color3"] = t.colors[2];
}

}  // namespace mw::server
