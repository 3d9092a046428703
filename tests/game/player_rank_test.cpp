/*
 * Fixes the bet limit and the cash target that belong to each rank, and the allowance left after
 * open bets. The allowance is the rank's limit minus the total stakes of unclaimed bets.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Player.h"

namespace mw {
namespace {

TEST(PlayerRank, LimitsAndNextRankCashByRank) {
    struct Case {
        int32_t rank;
        int64_t limit;
        int64_t next;
    };
    // Ranks outside the table, here -3, 0 and 13, give 0 for both values. Rank 12 has a cash
    // target but a limit of 0.
    const Case cases[] = {
        {0, 0, 0},
        {-3, 0, 0},
        {1, 500, 5000},
        {2, 1000, 20000},
        {3, 2500, 50000},
        {4, 5000, 100000},
        {5, 10000, 500000},
        {6, 20000, 1000000},
        {7, 500000, 50000000},  // the big step from 20,000
        {8, 1000000, 100000000},
        {9, 2000000, 500000000},
        {10, 4000000, 1000000000},
        {11, 8000000, 5000000000LL},
        {12, 0, 10000000000LL},
        {13, 0, 0},
    };
    Player p(nullptr);
    for (const Case& c : cases) {
        p.rank = c.rank;
        EXPECT_EQ(p.RankBetLimit(), c.limit) << "rank " << c.rank;
        EXPECT_EQ(p.NextRankCash(), c.next) << "rank " << c.rank;
    }
}

TEST(PlayerRank, BetsRemainingCountsOpenTotalStakes) {
    Player p(nullptr);
    p.rank = 3;  // limit 2,500
    auto add = [&](int64_t id, int32_t amount, int64_t total, bool claimed) {
        BetData b;
        b.betID = id;
        b.betAmount = amount;
        b.betTotalAmount = total;
        b.claimed = claimed;
        p.bets[id] = b;
    };
    EXPECT_EQ(p.BetsRemaining(), 2500);
    add(1, 10, 600, false);  // total, not the per-combination stake
    add(2, 100, 100, true);  // claimed bets no longer count
    add(3, 50, 1000, false);
    // 2,500 - 600 - 1,000 = 900; the claimed 100 is left out.
    EXPECT_EQ(p.BetsRemaining(), 900);
    add(4, 1000, 1500, false);
    // The result is not held at zero: 900 - 1,500 = -600.
    EXPECT_EQ(p.BetsRemaining(), -600);
    p.rank = 12;
    // With a limit of 0, the open stakes 600 + 1,000 + 1,500 remain as -3,100.
    EXPECT_EQ(p.BetsRemaining(), -3100);
}

}  // namespace
}  // namespace mw
