#pragma once

#include <cstdint>

namespace mw::server {

// Player ranks follow the cash balance and set the bet limit.
class RankTable {
public:
    static constexpr int32_t kTopRank = 11;  // the highest rank with a bet limit
    // Cash needed to move on from a rank (0 for ranks outside 1 to 12).
    static int64_t NextRankCash(int32_t rank);
    // The most cash that may stand in unclaimed bets at a rank (0 outside 1 to 11).
    static int64_t BetLimit(int32_t rank);
    // The rank that a balance earns; a rank once reached is kept.
    static int32_t RankFor(int64_t cash, int32_t currentRank);
};

}  // namespace mw::server
