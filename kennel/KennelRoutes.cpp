#include "kennel/KennelRoutes.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Utils.h"
#include "engine/services/Analytics.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailShort.h"
#include "race/RunnerData.h"

namespace mw {

namespace {

// A screen that is not part of the game yet.
void NotBuilt(std::string_view screen) {
    Utils::Log(std::string(screen) + ": not in this build yet");
}

}  // namespace

void KennelRoutes::OpenMarket() {
    if (Market::current) {
        Market::current->Init();
    }
}

void KennelRoutes::OpenRunnerDetail(const std::shared_ptr<RunnerData>& hound) {
    if (RunnerDetail::current) {
        RunnerDetail::current->Init(hound);
    }
}

void KennelRoutes::OpenRunnerDetailShort(int64_t runnerID) {
    if (RunnerDetailShort::current) {
        RunnerDetailShort::current->Init(runnerID);
    } else {
        Utils::Log("ViewRunner " + std::to_string(runnerID) + ": no short profile in this scene");
    }
}

void KennelRoutes::ReloadKennels() {
    if (Kennels::current) {
        Kennels::current->Close(true);
        Kennels::current->Init();
    }
}

void KennelRoutes::CloseKennels(bool silent) {
    if (Kennels::current && Kennels::current->Showing()) {
        Kennels::current->Close(silent);
    }
}

bool KennelRoutes::KennelsShowing() {
    return Kennels::current && Kennels::current->Showing();
}

void KennelRoutes::GoToShop() {
    NotBuilt("Shop");
}

void KennelRoutes::OpenBreeding() {
    NotBuilt("BreedingPanel");
}

void KennelRoutes::OpenTraining(const std::shared_ptr<RunnerData>& hound, const std::string&,
                                int32_t difficulty) {
    NotBuilt("TrainingMiniGame for " + (hound ? hound->name : std::string()) + " at difficulty " +
             std::to_string(difficulty));
}

void KennelRoutes::OpenDogDesigner(const std::shared_ptr<RunnerData>&) {
    NotBuilt("DogDesigner");
}

void KennelRoutes::OpenDNA(const std::shared_ptr<RunnerData>&) {
    NotBuilt("RunnerDNA");
}

void KennelRoutes::OpenUserDetail(int64_t userID) {
    NotBuilt("UserDetail " + std::to_string(userID));
}

void KennelRoutes::OpenEquipmentPanel(const ItemData*) {
    NotBuilt("EquipmentPanel");
}

void KennelRoutes::TutorialTrigger(std::string_view trigger) {
    Utils::Log("tutorial trigger " + std::string(trigger));
}

void KennelRoutes::Analytics(std::string_view event, const JSONObject& fields) {
    GameManager* gm = GameManager::instance;
    if (gm && gm->Services().analytics) {
        gm->Services().analytics->Event(event, fields);
    }
}

void KennelRoutes::InteractHaptic() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->gameSettings && gm->gameSettings->vibrations) {
        Utils::Log("haptic: success");
    }
}

void KennelRoutes::RateGame() {
    if (GameManager* gm = GameManager::instance) {
        gm->RateGameRequest();
    }
}

}  // namespace mw
