#pragma once

#include <array>
#include <string>

namespace mw {

class MersenneTwister;

// Builds a race's place name from three lists of name parts ("Hawk" + "ford" + " Valley").
class LocationNamer {
public:
    static constexpr std::array<const char*, 31> aNames1 = {
        "Bur",  "New",  "Font",  "Cart",     "Wood",   "Lin",  "Hawk", "Wind",
        "Rose", "Oak",  "Edge",  "Williams", "Strat",  "Gibs", "Wong", "Bloom",
        "Dare", "Mer",  "Thorn", "Gain",     "Gaston", "Farn", "Barb", "Bul",
        "Wat",  "Amer", "Ber",   "Shep",     "Pres",   "Sea",  "Kings"};
    static constexpr std::array<const char*, 16> aNames2 = {
        "ton", "wick", "field", "tree", "ham",  "low",   "ford",  "mouth",
        "ley", "wood", "green", "down", "hill", "creek", "ville", "bury"};
    static constexpr std::array<const char*, 10> aNames3 = {
        "Park",      "Grange", "Valley",  "Farm",    "Gardens",
        "Turf Club", "Downs",  "Meadows", "Springs", "Vale"};

    // Draws one part from each list, in list order.
    static std::string generate(MersenneTwister& mt);
};

}  // namespace mw
