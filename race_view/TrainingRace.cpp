/*
 * Turns the race scene into a one-hound training run and back again. Setup stops the scene's
 * timers, swaps in a race made on the spot with a single entry, builds its dog and hides the track
 * props. Start then turns tracking on and sets the dog running, Boost shortens its time and Finish
 * turns tracking off. Close puts the props back and has the scene get its races again. The scene's
 * race and runners[0] carry the state between these calls, so Setup has to come first.
 */
#include "race_view/TrainingRace.h"

#include <random>

#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/ScreenArgs.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/Text.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/RaceBackground.h"
#include "race_view/RaceScene.h"
#include "race_view/Ticker.h"
#include "race_view/TrackDog.h"
#include "ui/ShowRef.h"

namespace mw {

void TrainingRace::SetTrackPropsShown(bool shown) {
    ShowRef(scene_.startingBarrier, shown);
    ShowRef(scene_.finishLine, shown);
    if (scene_.background && scene_.background->SignPost()) {
        scene_.background->SignPost()->SetActive(shown);
    }
}

void TrainingRace::Setup(const std::shared_ptr<RunnerData>& hound) {
    RaceScene& s = scene_;
    active_ = true;
    s.fastForwarded = false;
    ShowRef(s.fastForwardImage, false);
    s.StopTimers(true);
    s.tracking = false;
    s.PlaceCamera(0, 0);
    s.ResetGround();
    auto training = std::make_shared<RaceData>();
    training->raceLength = 3000;
    training->playerRace = true;
    // A null hound is replaced by an empty RunnerData, so the entry still has a runner to refer
    // to.
    auto entry = std::make_shared<RunnerRaceData>(hound ? hound : std::make_shared<RunnerData>());
    entry->jump = 0;
    entry->scen = 1;
    entry->barrier = 1;
    entry->time = 180;
    training->barriers[0] = entry;
    s.race = training;
    s.DestroyRunners();
    TrackDog* dog = TrackDog::Build(s.GetEngine(), s.runnersRoot.Get(), "Dog1");
    dog->GetTransform().SetLocalPosition({368.0f, s.camHeight / 2});
    if (SpriteRenderer* sprite = dog->spriteRenderer.Get()) {
        sprite->SetSortingOrder(1);
    }
    dog->Setup(1, entry, training->raceLength);
    // Start and Boost look for the dog in slot 0 and do nothing while it is empty.
    s.runners[0] = dog;
    if (s.background) {
        // The seed is drawn afresh for each Setup, so the scenery varies between training runs.
        std::random_device device;
        std::uniform_int_distribution<int32_t> seed(1, 2000000);
        s.background->GenerateScenery(seed(device), training->raceLength);
        s.background->DisplayScenery();
    }
    SetTrackPropsShown(false);
    ShowRef(s.boxListText, false);
    s.ShowCountdown(false);
}

void TrainingRace::Start() {
    if (Ticker* t = scene_.ticker.Get()) {
        t->HideTicker();
    }
    scene_.tracking = true;
    if (TrackDog* dog = scene_.runners[0].Get()) {
        dog->StartConstantRun();
    }
}

void TrainingRace::Boost(float value) {
    if (TrackDog* dog = scene_.runners[0].Get()) {
        dog->ShortenTime(value);
    }
}

void TrainingRace::Finish() {
    scene_.tracking = false;
}

void TrainingRace::Close() {
    RaceScene& s = scene_;
    active_ = false;
    s.tracking = false;
    s.PlaceCamera(0, 0);
    s.ResetGround();
    SetTrackPropsShown(true);
    // Taken before GetRaces: this shared pointer keeps the hound alive even if the scene's race is
    // replaced there.
    std::shared_ptr<RunnerData> hound =
        s.race && s.race->barriers[0] ? s.race->barriers[0]->runnerData : nullptr;
    s.GetRaces();
    // The kennels as the game left them, then the trained hound's detail with its training
    // countdown started again.
    Navigation& nav = GameManager::Nav();
    nav.SetShown("Kennels", true);
    if (hound) {
        nav.Open("RunnerDetail", ScreenArgs::Id(hound->id));
    }
}

}  // namespace mw
