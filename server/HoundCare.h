#pragma once

#include <cstdint>
#include <optional>

#include "json/JSONObject.h"
#include "server/HoundLife.h"

namespace mw::server {

// What one food or toy does for a hound.
struct CareEffect {
    int32_t itemId = 0;
    int32_t health = 0;
    int32_t happiness = 0;
    int32_t energy = 0;
    int32_t weight = 0;  // kilograms
};

// Feeding and playing: the foods and toys a player gives their own hound, and their effects.
class HoundCare {
public:
    static constexpr int64_t kFeedWait = 4 * 3600;
    static constexpr int64_t kPlayWait = 2 * 3600;
    static constexpr int32_t kToyUses = 20;
    static constexpr int32_t kMinWeight = 24;
    static constexpr int32_t kMaxWeight = 36;
    static constexpr int32_t kDefaultWeight = 30;

    // Nothing for an item that is not a food of one's own hound (Buddy Bites are for friends).
    static std::optional<CareEffect> Food(int32_t itemId);
    static std::optional<CareEffect> Toy(int32_t itemId);

    // Both run on a hound settled at `now` (HoundLife::Settle) and return the gain to show:
    // the health gained from food, the happiness gained from a toy. `attrs` holds the weight.
    static int32_t Feed(RunnerRecord& hound, JSONObject& attrs, const CareEffect& food,
                        const HoundBonuses& bonuses, int64_t now);
    static int32_t Play(RunnerRecord& hound, const CareEffect& toy, int64_t now);
};

}  // namespace mw::server
