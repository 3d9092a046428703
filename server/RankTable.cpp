/*
 * Looks up the cash goal and bet limit of a rank, and climbs from a player's current rank through
 * the goals the balance meets.
 */
#include "server/RankTable.h"

#include <algorithm>
#include <array>

namespace mw::server {

int64_t RankTable::NextRankCash(int32_t rank) {
    static constexpr std::array<int64_t, 12> kCash = {
        5'000,      20'000,      50'000,      100'000,       500'000,       1'000'000,
        50'000'000, 100'000'000, 500'000'000, 1'000'000'000, 5'000'000'000, 10'000'000'000};
    if (rank < 1 || rank > static_cast<int32_t>(kCash.size())) {
        return 0;
    }
    return kCash[static_cast<size_t>(rank - 1)];
}

int64_t RankTable::BetLimit(int32_t rank) {
    static constexpr std::array<int64_t, 11> kLimit = {500,       1'000,     2'500,    5'000,
                                                       10'000,    20'000,    500'000,  1'000'000,
                                                       2'000'000, 4'000'000, 8'000'000};
    if (rank < 1 || rank > static_cast<int32_t>(kLimit.size())) {
        return 0;
    }
    return kLimit[static_cast<size_t>(rank - 1)];
}

int32_t RankTable::RankFor(int64_t cash, int32_t currentRank) {
    int32_t rank = std::clamp(currentRank, 1, kTopRank);
    // Rank 1 with 60'000 passes the goals 5'000, 20'000 and 50'000 and stops at 4, as 100'000 is
    // not met; a balance below the current goal leaves the rank alone.
    while (rank < kTopRank && cash >= NextRankCash(rank)) {
        ++rank;
    }
    return rank;
}

}  // namespace mw::server
