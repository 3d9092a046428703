#pragma once

#include <cstdint>
#include <vector>

#include "json/JSONObject.h"

namespace mw {

// One group of boxes within a bet: the only group of a simple bet, or the group for one
// finishing place of an exacta or trifecta.
class BetSelection {
public:
    int64_t raceID = 0;
    int32_t shortRaceID = 0;
    std::vector<int32_t> barriers;  // boxes 1 to 8

    BetSelection() = default;
    BetSelection(int64_t raceID, int32_t shortRaceID, std::vector<int32_t> barriers);

    // "1,4,6"; "F" for all eight boxes when convertToField is set.
    std::string ConvertSelectionToString(bool convertToField) const;
    // The groups joined by "-": "2-5,7-1".
    static std::string ConvertSelectionsToString(const std::vector<BetSelection>& selections,
                                                 bool convertToField);
    JSONObject ToJSON() const;
    // Reads the object ToJSON writes; missing keys read as 0 / no boxes.
    static BetSelection FromJSON(const JSONObject& j);
};

}  // namespace mw
