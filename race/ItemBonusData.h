#pragma once

#include <cstdint>
#include <string>

namespace mw {

// One stat bonus of an equipment piece.
class ItemBonusData {
public:
    std::string statName;
    int32_t statType = 0;  // 1 to 10
    int32_t amount = 0;

    // The amount in decimal, with "%" for Prize Money (7) and Feeding (9).
    std::string GetAmount() const;
};

}  // namespace mw
