#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw::server {

// Bet type codes as the client sends them in `bt`.
enum BetType : int32_t {
    kBetWin = 1,
    kBetPlace = 2,
    kBetShow = 3,
    kBetBoxedExacta = 4,
    kBetExacta = 5,
    kBetBoxedTrifecta = 6,
    kBetTrifecta = 7,
};

// One bet as stored. The stake per combination is `amount`; `total` is what was taken from the
// player's cash. `payout` is fixed when the race is settled and credited once, when claimed.
struct BetRecord {
    int64_t id = 0;
    int64_t uid = 0;
    int64_t raceId = 0;
    int32_t type = 0;
    std::vector<std::vector<int32_t>> groups;  // boxes 1 to 8, one group per place for exotics
    int64_t amount = 0;
    int64_t combinations = 0;
    int64_t total = 0;
    int64_t placedAt = 0;
    bool settled = false;
    int64_t payout = 0;
    bool claimed = false;

    bool operator==(const BetRecord&) const = default;
};

}  // namespace mw::server
