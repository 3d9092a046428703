/*
 * Turns the wishes of the kennel screens into calls on the game's Navigation, so that those
 * screens need not know it. A screen is addressed by a name string, and the same string must be
 * used to open, close and query it. Hounds, users and items travel as ids inside ScreenArgs, not
 * as objects. No state is kept here; Analytics and RateGame go to the GameManager instance instead
 * and do nothing when there is none.
 */
#include "kennel/KennelRoutes.h"

#include <string>

#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/ScreenArgs.h"
#include "engine/services/Analytics.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"

namespace mw {

namespace {

// A missing hound becomes id 0, so the screen is still opened and has to cope with that id.
ScreenArgs HoundArgs(const std::shared_ptr<RunnerData>& hound) {
    return ScreenArgs::Id(hound ? hound->id : 0);
}

}  // namespace

void KennelRoutes::OpenMarket() {
    GameManager::Nav().Open("Market");
}

void KennelRoutes::OpenRunnerDetail(const std::shared_ptr<RunnerData>& hound) {
    GameManager::Nav().Open("RunnerDetail", HoundArgs(hound));
}

void KennelRoutes::OpenRunnerDetailShort(int64_t runnerID) {
    GameManager::Nav().Open("RunnerDetailShort", ScreenArgs::Id(runnerID));
}

void KennelRoutes::ReloadKennels() {
    Navigation& nav = GameManager::Nav();
    // Closing has to come first: in the other order the close would hit the screen that was just
    // opened.
    nav.Close("Kennels", true);
    nav.Open("Kennels");
}

void KennelRoutes::CloseKennels(bool silent) {
    GameManager::Nav().Close("Kennels", silent);
}

bool KennelRoutes::KennelsShowing() {
    return GameManager::Nav().IsOpen("Kennels");
}

void KennelRoutes::GoToShop() {
    GameManager::Nav().Open("Shop");
}

void KennelRoutes::OpenBreeding(const std::shared_ptr<RunnerData>& female) {
    GameManager::Nav().Open("BreedingPanel", HoundArgs(female));
}

void KennelRoutes::OpenTraining(const std::shared_ptr<RunnerData>& hound, const std::string& check,
                                int32_t difficulty, int32_t trainingType) {
    // Unlike the other hound routes, this one opens nothing without a hound, as the training
    // arguments are built around its id.
    if (hound) {
        GameManager::Nav().Open("TrainingMiniGame",
                                ScreenArgs::Training(hound->id, check, difficulty, trainingType));
    }
}

void KennelRoutes::OpenDogDesigner(const std::shared_ptr<RunnerData>& hound) {
    GameManager::Nav().Open("DogDesigner", HoundArgs(hound));
}

void KennelRoutes::LeaveDesigner() {
    GameManager::Nav().Close("DogDesigner", false);
}

void KennelRoutes::CloseRunnerDetail(bool silent) {
    GameManager::Nav().Close("RunnerDetail", silent);
}

void KennelRoutes::OpenDNA(const std::shared_ptr<RunnerData>& hound) {
    GameManager::Nav().Open("RunnerDNA", HoundArgs(hound));
}

void KennelRoutes::OpenUserDetail(int64_t userID) {
    Navigation& nav = GameManager::Nav();
    // A profile already open may belong to someone else, so it is closed before the one for this
    // id is opened.
    nav.Close("UserDetail", false);
    nav.Open("UserDetail", ScreenArgs::Id(userID));
}

void KennelRoutes::OpenEquipmentPanel(const ItemData* item) {
    // A piece is named by its own id; none opens the panel without a card.
    GameManager::Nav().Open("EquipmentPanel", ScreenArgs::Id(item ? item->itemID : 0));
}

void KennelRoutes::CloseEquipmentPanel() {
    GameManager::Nav().Close("EquipmentPanel", true);
}

void KennelRoutes::SendChatMessage(const std::string& message, std::string_view type) {
    GameManager::Nav().SendChatMessage(message, type);
}

void KennelRoutes::TutorialTrigger(std::string_view trigger) {
    GameManager::Nav().TutorialTrigger(trigger);
}

void KennelRoutes::Analytics(std::string_view event, const JSONObject& fields) {
    GameManager* gm = GameManager::instance;
    // The analytics service is optional as well, so an event sent without one is dropped quietly.
    if (gm && gm->Services().analytics) {
        gm->Services().analytics->Event(event, fields);
    }
}

void KennelRoutes::InteractHaptic() {
    GameManager::Nav().PlayHaptic(Haptics::Preset::Success);
}

void KennelRoutes::RateGame() {
    if (GameManager* gm = GameManager::instance) {
        gm->RateGameRequest();
    }
}

}  // namespace mw
