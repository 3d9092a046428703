#pragma once

#include <cstdint>

namespace mw::server {

// The rules of training: what a start costs, how long its check counts and what a won game
// gives. The server alone decides whether a reported win counts.
class HoundTraining {
public:
    // The client shows this wait from the start on, whatever the game's outcome.
    static constexpr int64_t kStartWait = 300;
    static constexpr int32_t kStartEnergy = 5;
    // A hound needs more energy than this to start.
    static constexpr int32_t kMinEnergy = 10;
    // The quickest win the game allows takes over 10 s at every difficulty.
    static constexpr int64_t kQuickestWin = 8;
    static constexpr int64_t kCheckLifetime = 30 * 60;
    // After a counted win.
    static constexpr int64_t kNextTraining = 3 * 3600;
    // Strength and endurance bars are full here, as for bred puppies.
    static constexpr int32_t kTrainedMax = 70;
    static constexpr int32_t kSlowGainFrom = 40;
    // 128 random bits.
    static constexpr size_t kCheckBytes = 16;

    // The stat after one counted win: +2 below 40, +1 from 40, nothing at the top.
    static int32_t Trained(int32_t value);
    // What the game's difficulty is made from: trainability with the Study bonus, at most 100.
    static int32_t Trainability(int32_t trainability, int32_t study);
};

}  // namespace mw::server
