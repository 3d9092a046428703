#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace mw {

class RaceData;

// What a screen is opened on: a race, hound or player by id, a race already at hand, or a
// started training.
struct ScreenArgs {
    int64_t id = 0;
    // The owner of the hound `id` (short hound profile).
    int64_t ownerID = 0;
    std::shared_ptr<RaceData> race;
    // A started training of the hound `id`: the server's one-time check, the game's difficulty
    // and what it trains (0 strength, 1 endurance).
    std::string check;
    int32_t difficulty = 0;
    int32_t trainingType = 0;

    static ScreenArgs Id(int64_t id) { return {id, 0, nullptr, {}, 0, 0}; }
    static ScreenArgs Hound(int64_t id, int64_t ownerID) {
        return {id, ownerID, nullptr, {}, 0, 0};
    }
    static ScreenArgs Race(std::shared_ptr<RaceData> race) {
        return {0, 0, std::move(race), {}, 0, 0};
    }
    static ScreenArgs Training(int64_t id, std::string check, int32_t difficulty,
                               int32_t trainingType) {
        return {id, 0, nullptr, std::move(check), difficulty, trainingType};
    }
};

}  // namespace mw
