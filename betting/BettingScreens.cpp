#include "betting/BettingScreens.h"

#include <utility>

#include "betting/BetSlipsArt.h"
#include "betting/HeldResults.h"
#include "betting/RaceResults.h"
#include "betting/RaceResultsArt.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trackable.h"
#include "race_view/RaceScene.h"

namespace mw {

Canvas* BettingScreens::AddToRaceScene(RaceScene& scene) {
    Engine& engine = scene.GetEngine();
    // One set of panels per scene, whoever asks first.
    if (GameObject* existing = engine.Find("BettingScreens")) {
        return existing->GetComponent<Canvas>();
    }
    Canvas* canvas = engine.CreateCanvas("BettingScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject& root = canvas->Owner();
    BetSlipsArt::Build(root);
    RaceResultsArt::Build(root);
    RaceResultsArt::BuildPassFail(root);

    auto* held = root.AddComponent<HeldResults>();
    WeakRef<HeldResults> heldRef(held);
    scene.onRaceFinished = [heldRef](const std::shared_ptr<RaceData>& race) {
        if (HeldResults* h = heldRef.Get()) {
            h->Show(race);
        }
    };
    auto before = std::move(scene.closePanelsForTransition);
    scene.closePanelsForTransition = [before, heldRef] {
        if (before) {
            before();
        }
        if (HeldResults* h = heldRef.Get()) {
            h->Drop();
        }
        // The scene has moved on by itself: closing must not move it again.
        if (RaceResults* results = RaceResults::current; results && results->Owner().ActiveSelf()) {
            results->loadNextRace = false;
            results->Close(true);
        }
    };
    return canvas;
}

}  // namespace mw
