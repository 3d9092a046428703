#include "betting/BettingScreens.h"

#include "betting/BetSlipsView.h"
#include "betting/HeldResults.h"
#include "betting/RaceResultsView.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace mw {

Canvas* BettingScreens::Build(Engine& engine) {
    // One set of panels per scene, whoever asks first.
    if (GameObject* existing = engine.Find("BettingScreens")) {
        return existing->GetComponent<Canvas>();
    }
    Canvas* canvas = engine.CreateCanvas("BettingScreens", kSortOrder);
    canvas->scaler.matchWidthOrHeight = 1.0f;
    GameObject& root = canvas->Owner();
    BetSlipsView::Build(root);
    RaceResultsView::Build(root);
    RaceResultsView::BuildPassFail(root);
    // Results of a race that finishes while the player is betting wait for the panels.
    root.AddComponent<HeldResults>();
    return canvas;
}

}  // namespace mw
