/*
 * Adds the breeding screens to the composition's panel list as records of a name, a getter for the
 * live instance, an opener and a closer. The stud browser and family view open in place through
 * Init, whereas the designer opens and closes by loading a scene. Because a scene load takes no
 * arguments here, the designer's hound and the window to reopen travel in static fields that are
 * set before the load.
 */
#include "app/GameComposition.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/SceneNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kennel/BreedingPanel.h"
#include "kennel/DogDesigner.h"
#include "kennel/RunnerDNA.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"

namespace mw {

namespace {

// Null when there is no player, and otherwise whatever GetRunner finds for the id, so callers
// check the result or pass the null on.
std::shared_ptr<RunnerData> OwnHound(int64_t id) {
    Player* player = GameManager::ThePlayer();
    return player ? player->GetRunner(id) : nullptr;
}

}  // namespace

// The stud browser and the family view over the race scene, and the designer's own scene.
void GameComposition::AddBreedingPanels() {
    // The getter reads the static on each call instead of storing a pointer, so the record stays
    // usable when a scene change replaces the instance.
    panels_.push_back({"BreedingPanel",
                       [] { return BreedingPanel::current; },
                       [](const ScreenArgs& args) {
                           // Only the player's own female is bred.
                           if (auto female = OwnHound(args.id)) {
                               // An id that OwnHound can't resolve leaves the browser as it was.
                               BreedingPanel::current->Init(female);
                           }
                       },
                       [](bool) {
                           if (BreedingPanel::current->Showing()) {
                               BreedingPanel::current->Close();
                           }
                       },
                       {}});
    panels_.push_back({"RunnerDNA",
                       [] { return RunnerDNA::current; },
                       [](const ScreenArgs& args) {
                           // Any hound: the player's own record, or one by its id alone.
                           auto hound = OwnHound(args.id);
                           if (!hound) {
                               hound = std::make_shared<RunnerData>();
                               hound->id = args.id;
                           }
                           RunnerDNA::current->Init(hound);
                       },
                       [](bool silent) {
                           if (RunnerDNA::current->Showing()) {
                               RunnerDNA::current->Close(silent);
                           }
                       },
                       {}});
    panels_.push_back({"DogDesigner",
                       [] { return DogDesigner::current; },
                       [](const ScreenArgs& args) {
                           if (GameManager* gm = GameManager::instance) {
                               DogDesigner::runner = OwnHound(args.id);
                               gm->GetEngine().LoadScene(std::string(SceneNames::kDogDesigner));
                           }
                       },
                       [](bool) {
                           // Back to the race screen, whose kennels load the saved hound.
                           if (GameManager* gm = GameManager::instance) {
                               // Both the window name and the cleared race must be in place before
                               // LoadScene, since they are state for the race scene that it brings
                               // in.
                               RaceScene::OpenWindowOnStart = "Kennel";
                               gm->currentRace = nullptr;
                               gm->GetEngine().LoadScene(std::string(SceneNames::kRace));
                           }
                       },
                       {},
                       {},
                       true});
}

}  // namespace mw
