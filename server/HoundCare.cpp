/*
 * Looks up what a food or toy does and applies it to a hound. Food and Toy search small fixed
 * tables; Feed and Play take the effect found, raise the hound's values, set when the wait ends
 * and return the gain actually made. Weight lives in the JSON attributes, the other values in the
 * record.
 */
#include "server/HoundCare.h"

#include <algorithm>
#include <array>

namespace mw::server {

namespace {

// id, health, happiness, energy, weight
constexpr std::array<CareEffect, 6> kFoods = {{
    {1, 10, 0, 0, 1},   // Bulk Chow
    {2, 15, 0, 0, 0},   // Balance Kibble
    {3, 10, 0, 0, -1},  // Lean Mince
    {4, 2, 12, 0, 0},   // Bone
    {5, 4, 18, 0, 0},   // Biscuits
    {6, 5, 18, 60, 0},  // Furious Treats
}};

constexpr std::array<CareEffect, 4> kToys = {{
    {7, 0, 12, 0, 0},   // Dog Lead
    {8, 0, 18, 0, 0},   // Ball
    {9, 0, 24, 0, 0},   // Frisbee
    {10, 0, 30, 0, 0},  // Quillon Toy
}};

template <size_t N>
std::optional<CareEffect> Lookup(const std::array<CareEffect, N>& table, int32_t itemId) {
    for (const CareEffect& effect : table) {
        if (effect.itemId == itemId) {
            return effect;
        }
    }
    return std::nullopt;
}

// Adds in 64 bits, so a large gain is capped instead of overflowing.
int32_t Raise(int32_t value, int64_t by) {
    return static_cast<int32_t>(std::min<int64_t>(HoundLife::kMaxValue, value + by));
}

}  // namespace

std::optional<CareEffect> HoundCare::Food(int32_t itemId) {
    return Lookup(kFoods, itemId);
}

std::optional<CareEffect> HoundCare::Toy(int32_t itemId) {
    return Lookup(kToys, itemId);
}

int32_t HoundCare::Feed(RunnerRecord& hound, JSONObject& attrs, const CareEffect& food,
                        const HoundBonuses& bonuses, int64_t now) {
    // Whole points only: 15 health with a 10 percent bonus gives 16. A negative bonus counts as
    // zero.
    const int64_t gain =
        static_cast<int64_t>(food.health) * (100 + std::max(0, bonuses.healthPercent)) / 100;
    const int32_t before = hound.health;
    // The outer max keeps a value already above the cap from being lowered by food.
    hound.health = std::max(hound.health, Raise(hound.health, gain));
    hound.happiness = std::max(hound.happiness, Raise(hound.happiness, food.happiness));
    if (food.energy > 0) {
        hound.fatigue = std::max(hound.fatigue, Raise(hound.fatigue, food.energy));
    }
    if (food.weight != 0) {
        const int64_t weight = json::GetInt64(attrs, "weight", kDefaultWeight);
        // Only the sign of the food's weight counts, one kilogram at a time. A hound outside the
        // limits is not pulled back: 38 stays 38 on a gain.
        attrs["weight"] = food.weight > 0
                              ? std::max(weight, std::min<int64_t>(kMaxWeight, weight + 1))
                              : std::min(weight, std::max<int64_t>(kMinWeight, weight - 1));
    }
    hound.hungry = now + kFeedWait;
    hound.healthSince = hound.hungry;
    return hound.health - before;
}

int32_t HoundCare::Play(RunnerRecord& hound, const CareEffect& toy, int64_t now) {
    const int32_t before = hound.happiness;
    hound.happiness = std::max(hound.happiness, Raise(hound.happiness, toy.happiness));
    hound.playtime = now + kPlayWait;
    hound.happinessSince = hound.playtime;
    return hound.happiness - before;
}

}  // namespace mw::server
