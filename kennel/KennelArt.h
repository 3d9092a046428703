#pragma once

#include <string_view>

namespace mw {

class Engine;

// The kennel screens' art, drawn by code once per engine: the status sprites used inline in
// texts ("hungry-icon", "weights-icon", "ball-icon", "racing-icon", the gender signs "male"
// and "female", the weight classes "light", "mid" and "heavy"), the wooden kennel with its
// roof (tinted per hound), the grassy yard, the buy sign, bars and cards.
class KennelArt {
public:
    static constexpr std::string_view kKennel = "Kennel/kennel";
    static constexpr std::string_view kRoof = "Kennel/roof";
    static constexpr std::string_view kYard = "Kennel/yard";
    static constexpr std::string_view kBuySign = "Kennel/buy-sign";
    static constexpr std::string_view kBar = "Kennel/bar";
    static constexpr std::string_view kCard = "Kennel/card";
    static constexpr std::string_view kBlanket = "Kennel/blanket";
    static constexpr std::string_view kSlot = "Kennel/slot";
    static constexpr std::string_view kHeart = "Kennel/heart";
    // Size of a kennel in the yard, and of a hound's portrait in it (reference units).
    static constexpr float kKennelWidth = 320.0f;
    static constexpr float kKennelHeight = 300.0f;

    static void Ensure(Engine& engine);
};

}  // namespace mw
