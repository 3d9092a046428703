#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace mw {

class RaceData;

// What a screen is opened on: a race, hound or player by id, or a race already at hand.
struct ScreenArgs {
    int64_t id = 0;
    // The owner of the hound `id` (short hound profile).
    int64_t ownerID = 0;
    std::shared_ptr<RaceData> race;

    static ScreenArgs Id(int64_t id) { return {id, 0, nullptr}; }
    static ScreenArgs Hound(int64_t id, int64_t ownerID) { return {id, ownerID, nullptr}; }
    static ScreenArgs Race(std::shared_ptr<RaceData> race) { return {0, 0, std::move(race)}; }
};

}  // namespace mw
