#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Counts an amount up into the player's cash on the display: the cash rises from its value now
// by `amount` over 1.5 s with a quadratic ease-in, the cash display refreshed each step, and
// ends exactly `amount` higher. The tween runs on the game manager, so closing the panel that
// started it never leaves the cash short; the count adds what it has not added yet instead of
// setting a value, so two counts running at once both arrive in full.
class CashCounter {
public:
    static constexpr float kDuration = 1.5f;

    // Nothing without a game manager and player, or for an amount of 0.
    static void CountUp(const std::string& key, int64_t amount);
};

}  // namespace mw
