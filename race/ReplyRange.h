#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "json/JSONObject.h"

namespace mw {

// The values one kind of number from a server reply may take. A reply's number is clamped to
// the nearest end where it is read, so the sums and differences the game makes of it (a start
// time minus the clock, the next race id, a payout added to the cash) stay far from overflow.
// Every value a sound server sends lies well inside.
struct ReplyRange {
    int64_t min;
    int64_t max;

    constexpr int64_t Clamp(int64_t value) const { return std::clamp(value, min, max); }
    // The value read as json::AsInt64 reads it, clamped; fallback when it is no number (or
    // one beyond 64 bits, which AsInt64 refuses).
    int64_t Of(const JSONObject& value, int64_t fallback = 0) const {
        const int64_t read = json::AsInt64(value, 0);
        // Only a refused value reads differently with another fallback.
        return read == json::AsInt64(value, 1) ? Clamp(read) : fallback;
    }
    int64_t Read(const JSONObject& object, std::string_view key, int64_t fallback = 0) const {
        const JSONObject* value = json::Find(object, key);
        return value ? Of(*value, fallback) : fallback;
    }

    static const ReplyRange kIds, kIds32, kTimes, kTimes32, kCash, kStats;
};

// The integers a double holds exactly: what an id or an amount survives JSON with.
inline constexpr int64_t kExactInDouble = (int64_t{1} << 53) - 1;

// Ids of races, hounds, players and bets in 64-bit fields, and in 32-bit ones (owner ids).
inline constexpr ReplyRange ReplyRange::kIds{0, kExactInDouble};
inline constexpr ReplyRange ReplyRange::kIds32{0, std::numeric_limits<int32_t>::max()};
// Server times, seconds since 1970: up to the end of the year 9999 in 64-bit fields, and the
// 32-bit clock's range in 32-bit ones.
inline constexpr ReplyRange ReplyRange::kTimes{0, 253'402'300'799};
inline constexpr ReplyRange ReplyRange::kTimes32{0, std::numeric_limits<int32_t>::max()};
// Cash, payouts and prices, of either sign.
inline constexpr ReplyRange ReplyRange::kCash{-kExactInDouble, kExactInDouble};
// Hound stats, weights and ages: far beyond any hound, so that 100 - reflexes and the score's
// other terms stay in range.
inline constexpr ReplyRange ReplyRange::kStats{-1'000'000, 1'000'000};

}  // namespace mw
