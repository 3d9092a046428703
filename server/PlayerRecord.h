#pragma once

#include <cstdint>
#include <string>

namespace mw::server {

// The player fields that every reply may carry (the generic reply keys).
struct PlayerRecord {
    int64_t uid = 0;
    std::string name;
    int64_t cash = 0;
    int32_t tokens = 0;
    int32_t gdp = 0;
    int32_t guest = 0;
    int32_t rank = 1;
    int64_t nextBonus = 0;
    int32_t bonusCount = 1;
    int32_t nextPvp = 0;
    double pvpScore = 0.0;

    bool operator==(const PlayerRecord&) const = default;
};

}  // namespace mw::server
