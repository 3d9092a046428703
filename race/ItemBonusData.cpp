/*
 * Formats a bonus amount, with a percent sign for two stat types.
 */
#include "race/ItemBonusData.h"

namespace mw {

std::string ItemBonusData::GetAmount() const {
    std::string text = std::to_string(amount);
    if (statType == 7 || statType == 9)
        text += "%";
    return text;
}

}  // namespace mw
