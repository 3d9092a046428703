/*
 * Registers the training game as a panel, with callbacks that find it, open it on a hound named by
 * the screen arguments, and close it.
 */
#include "app/GameComposition.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/core/GameObject.h"
#include "minigames/TrainingMiniGame.h"

namespace mw {

void GameComposition::AddTrainingPanels() {
    // The callbacks look up TrainingMiniGame::current when they run, not when the panel is
    // registered.
    panels_.push_back({"TrainingMiniGame",
                       [] { return TrainingMiniGame::current; },
                       [](const ScreenArgs& args) {
                           // One of the player's own hounds, the record the kennels share.
                           GameManager* gm = GameManager::instance;
                           // With no manager, no player or no such runner the hound is null, and
                           // the game is left untouched.
                           auto hound = gm && gm->player ? gm->player->GetRunner(args.id) : nullptr;
                           if (hound) {
                               // Set before Init, so that Init already runs with the requested
                               // type.
                               TrainingMiniGame::current->trainingType = args.trainingType;
                               TrainingMiniGame::current->Init(hound, args.check, args.difficulty);
                           }
                       },
                       [](bool) {
                           // Closed from outside, the race screen leaves training too.
                           if (TrainingMiniGame::current->Showing()) {
                               TrainingMiniGame::current->RestartTraining();
                           }
                       },
                       {}});
}

}  // namespace mw
