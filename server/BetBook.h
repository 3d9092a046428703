#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/BetRecord.h"

namespace mw {
class RaceData;
}

namespace mw::server {

// The rules of a bet: which selections a type takes, how many combinations they make, and what
// a bet pays on a drawn race.
//
// Payout (fixed odds, the odds shown when the bet was made, which the race's seeds fix): every
// winning combination pays the stake per combination times its odds, the stake included, cut
// down to whole cash. Win, Place and Show pay each selected box that finished first (Win), in the
// first two (Place) or in the first three (Show) at that box's win, place or show odds. Exacta
// and Trifecta, boxed or not, have at most one winning combination, which pays the race's exacta
// (`quin`) or trifecta (`tri`) dividend.
class BetBook {
public:
    // Groups a type takes: 2 for exacta, 3 for trifecta, 1 otherwise; 0 for an unknown type.
    static size_t GroupsFor(int32_t type);
    // The refusal message for a selection that does not fit the type, or nothing when it fits.
    static std::optional<std::string> CheckSelection(
        int32_t type, const std::vector<std::vector<int32_t>>& groups);
    // Distinct-box combinations the selection makes (0 when none is possible).
    static int64_t Combinations(int32_t type, const std::vector<std::vector<int32_t>>& groups);
    // What the bet pays on a race whose result has been drawn (0 when it lost).
    static int64_t Payout(const BetRecord& bet, const RaceData& race);
    // The shown name of a type ("Win", "Boxed Exacta", ...), empty for an unknown one.
    static std::string TypeName(int32_t type);
};

}  // namespace mw::server
