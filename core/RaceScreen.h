#pragma once

#include <cstdint>
#include <memory>

namespace mw {

class GameObject;
class RaceData;
class RunnerData;

// What the game manager and the panels ask of the race scene, the game's main screen. The race
// scene implements it; Navigation::Race() hands out the living one.
class RaceScreen {
public:
    virtual ~RaceScreen() = default;

    // Hides every interface element but keepActive (a fatal error's message box).
    virtual void HideRaceElements(GameObject* keepActive) = 0;
    virtual void SetTransitionEnabled(bool enabled) = 0;
    // The navigation bar's balances; shine: the coin shines.
    virtual void ShowCash(int64_t cash, bool shine) = 0;
    virtual void ShowTokens(int64_t tokens) = 0;
    // The rank-up celebration after a winning slip, results or a wheel prize.
    virtual void ShowNextRank(bool rankedUp) = 0;
    // Time spent in the background: the start countdown and the wait for the result seed.
    virtual void AdvanceTimers(float seconds) = 0;
    // Moves on to the next race of the programme.
    virtual void GetNextRace() = 0;
    // Shows a race again through the screen transition with a five-second countdown.
    virtual void Replay(std::shared_ptr<RaceData> race) = 0;
    // Runs a player's race the server has just drawn, through the same transition.
    virtual void RunRace(std::shared_ptr<RaceData> race) = 0;
    // The ambience and the rain follow the background-sound setting.
    virtual void ApplyBackgroundSound(bool on) = 0;

    // The training run: the hound alone on a long empty track, standing until the run starts,
    // then at a constant pace that boosts change (seconds off the run; negative: added).
    virtual void SetupTrainingRace(const std::shared_ptr<RunnerData>& hound) = 0;
    virtual void StartTrainingRace() = 0;
    virtual void BoostDogRun(float seconds) = 0;
    virtual void FinishTraining() = 0;
    // Back to the programme, the kennels and the hound's detail.
    virtual void CloseTraining() = 0;
    // The race information, box list and countdown over the track.
    virtual void ShowRaceInterface(bool shown) = 0;
};

}  // namespace mw
