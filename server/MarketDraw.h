#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "json/JSONObject.h"

namespace mw::server {

// A stat leaning: the range a breeder's hounds draw each stat from.
struct StatRange {
    int32_t low = 0;
    int32_t high = 0;
};

// One of the five computer breeders of the market: its price band and its hounds' leanings.
struct Breeder {
    int32_t number = 0;  // the hound's `breeder`
    int64_t lowPrice = 0;
    int64_t highPrice = 0;
    StatRange strength, endurance, focus, reflexes, recovery, trainability;
    std::array<const char*, 3> descriptions{};
};

// A hound on offer, as the market shows it and as it is stored until bought.
struct MarketOffer {
    int32_t breeder = 0;
    std::string name;
    std::string description;
    int64_t cost = 0;
    int32_t gender = 1;
    std::array<int64_t, 3> colors{};  // 0xRRGGBB
    int32_t weight = 30;
    int32_t strength = 0, endurance = 0, focus = 0, reflexes = 0, recovery = 0, trainability = 0;

    // The offer as stored: every field.
    JSONObject Stored() const;
    static MarketOffer FromStored(const JSONObject& j);
    // The offer as the client reads it ("name", "description", "cost", "breeder", "color1" to
    // "color3", "gender"); the stats stay hidden until the hound is bought.
    JSONObject Shown() const;
};

// The market's offers: five per player and period, one per breeder, drawn with the shared
// generator from the player's id and the period alone.
class MarketDraw {
public:
    static constexpr int64_t kPeriodSeconds = 2 * 3600;
    static const std::array<Breeder, 5>& Breeders();

    // Periods start on whole multiples of two hours of server time.
    static int64_t PeriodOf(int64_t now);
    static int64_t PeriodEnd(int64_t period) { return (period + 1) * kPeriodSeconds; }
    static std::vector<MarketOffer> Draw(int64_t uid, int64_t period);
};

}  // namespace mw::server
