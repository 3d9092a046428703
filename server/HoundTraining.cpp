/*
 * Works out stat gains from counted wins and the trainability that sets a game's difficulty.
 */
#include "server/HoundTraining.h"

#include <algorithm>

namespace mw::server {

int32_t HoundTraining::Trained(int32_t value) {
    if (value >= kTrainedMax) {
        return value;
    }
    // 39 becomes 41, 69 becomes 70.
    return std::min(kTrainedMax, value + (value < kSlowGainFrom ? 2 : 1));
}

int32_t HoundTraining::Trainability(int32_t trainability, int32_t study) {
    return std::clamp(trainability + study, 0, 100);
}

}  // namespace mw::server
