#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "race/BetSelection.h"

namespace mw {

class RaceData;

// A stake on one race of the programme, kept until the player collects it.
class BetData {
public:
    // Bet type codes as the server receives them (bt).
    static constexpr int32_t kWin = 1;
    static constexpr int32_t kPlace = 2;
    static constexpr int32_t kShow = 3;
    static constexpr int32_t kBoxedExacta = 4;
    static constexpr int32_t kExacta = 5;
    static constexpr int32_t kBoxedTrifecta = 6;
    static constexpr int32_t kTrifecta = 7;

    int64_t betID = 0;
    int32_t betType = 0;
    int32_t betAmount = 0;       // per combination
    int64_t betTotalAmount = 0;  // combinations x betAmount
    bool claimed = false;
    bool winning = false;
    int64_t betAmountWon = 0;
    std::string betHeader;
    int64_t betRaceTime = 0;
    std::string betInfo;
    std::vector<BetSelection> selections;

    BetData() = default;

    std::string OutputBetType() const;
    // The selector name of a type ("BoxedExacta"); empty for unknown codes.
    static std::string SelectorName(int32_t betType);
    // Header, start time and slip text from the race as it stands when the bet is made.
    void CreateBetInfo(const RaceData& race);
    // The race of the first group is cached and its result drawn.
    bool HasResult() const;
    // Judged on the cached race's finishing order; false when that is not known.
    bool CheckWinner() const;
    JSONObject ToJSON() const;
    // Reads the object ToJSON writes (selections only when they are an array).
    static BetData FromJSON(const JSONObject& j);
};

}  // namespace mw
