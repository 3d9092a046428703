#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/services/AudioClip.h"

namespace mw {

// The slips' and results' own sounds (wins, losses, the crowd), generated on first use. Each
// is recorded on the scene's sound-effect player like every other effect and played on the
// game manager's audio system, quiet while the game-sound setting is off.
class BettingSounds {
public:
    static constexpr std::string_view kBetWon = "betWon";
    static constexpr std::string_view kBetLost = "betLost";
    static constexpr std::string_view kRaceWin = "raceWin";
    static constexpr std::string_view kCrowdCheer = "crowdCheer";
    static constexpr std::string_view kCrowdGroan = "crowdGroan";

    void Play(std::string_view name);
    // The close sound of every panel.
    static void PlayClose();

private:
    const AudioClip* Clip(std::string_view name);

    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace mw
