/*
 * Passes a finished race to the results panel, or keeps it while a betting panel is open. Update
 * checks each frame and sends a kept race through Show again once the panels have closed.
 */
#include "betting/HeldResults.h"

#include <utility>

#include "betting/AmountPanel.h"
#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingSlips.h"
#include "betting/RaceResults.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"

namespace mw {

HeldResults* HeldResults::current = nullptr;

namespace {

bool Open(const GameObject* panel) {
    return panel && panel->ActiveInHierarchy();
}

}  // namespace

void HeldResults::Awake() {
    current = this;
}

void HeldResults::OnDestroy() {
    // A newer instance may have taken over current, and must not be cleared by the old one.
    if (current == this) {
        current = nullptr;
    }
}

bool HeldResults::PanelsOpen() {
    return Open(BettingPanel::go) || Open(BetAmountPanel::go) || Open(AmountPanel::go) ||
           Open(BettingSlips::go);
}

void HeldResults::Show(std::shared_ptr<RaceData> race) {
    if (!race) {
        return;
    }
    if (PanelsOpen()) {
        Utils::Log("Results held while betting");
        // Replaces a race already held, so just the latest one opens.
        held_ = std::move(race);
        return;
    }
    held_.reset();
    if (RaceResults::current) {
        RaceResults::current->Init(std::move(race));
    }
}

void HeldResults::Drop() {
    held_.reset();
}

void HeldResults::Update() {
    if (held_ && !PanelsOpen()) {
        Show(std::move(held_));
    }
}

}  // namespace mw
