/*
 * Adds three catalogue entries that put the training game into fixed states. Their set-up goes
 * through SampleGame, which fills the kennel and opens the game on its first hound; the two prompt
 * entries go on through SampleEnd, which taps once and then sets the bar by hand.
 */
#include "app/TrainingCatalogue.h"

#include <string>

#include "app/GameCatalogue.h"
#include "app/KennelCatalogue.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "minigames/TrainingMiniGame.h"
#include "minigames/TrainingScreens.h"

namespace mw {

namespace {

constexpr const char* kRace = "Race";
constexpr const char* kRoot = "TrainingScreens/TrainingMiniGame";

// The game opened on the first of the player's sample hounds, at middling difficulty.
TrainingMiniGame& SampleGame() {
    // The sample kennel comes first: front() below needs at least one runner in the player's list.
    KennelCatalogue::SampleKennel();
    TrainingMiniGame& game = *TrainingMiniGame::current;
    game.trainingType = 1;
    game.Init(GameManager::ThePlayer()->runners.front(), "00112233445566778899aabbccddeeff", 50);
    return game;
}

// Played to the end with the bar at `amount`.
void SampleEnd(float amount) {
    TrainingMiniGame& game = SampleGame();
    game.TapAnywhere();
    game.passAmount = amount;
    game.UpdatePassFailBar();
}

}  // namespace

void TrainingCatalogue::AddTrainingScreens(ScreenCatalogue& c) {
    c.Add({"TrainingMiniGame",
           {kRace},
           {kRoot},
           [](Engine& e) { TrainingScreens::Build(e); },
           [](Engine&) { SampleGame(); }});
    // A full bar alone is not the whole set-up here: the reply is made up on the spot, with 3 *
    // 3600 = 10800 under "training".
    c.Add({"TrainingSuccessPrompt", {kRace}, {kRoot}, {}, [](Engine&) {
               SampleEnd(100.0f);
               JSONObject reply = JSONObject::object();
               reply["training"] = 3 * 3600;
               TrainingMiniGame::current->TrainingReturn(reply);
           }});
    c.Add({"TrainingFailPrompt", {kRace}, {kRoot}, {}, [](Engine&) { SampleEnd(0.0f); }});
}

}  // namespace mw
