#include "app/GameComposition.h"

#include "betting/BettingPanel.h"
#include "betting/BettingSlips.h"
#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "engine/core/GameObject.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"

namespace mw {

namespace {

bool Shown(const Component* panel) {
    return panel && panel->Owner().ActiveSelf();
}

}  // namespace

void GameComposition::Open(std::string_view screen, const ScreenArgs& args) {
    if (screen == "BettingPanel" && BettingPanel::current) {
        if (args.race) {
            BettingPanel::current->Init(args.race);
        } else {
            BettingPanel::current->InitCurrentRace();
        }
    } else if (screen == "BettingSlips" && BettingSlips::current) {
        BettingSlips::current->Init();
    } else if (screen == "RaceResults" && RaceResults::current) {
        if (args.race) {
            RaceResults::current->Init(args.race);
        } else {
            RaceResults::current->Init(args.id);
        }
    } else {
        Navigation::Open(screen, args);
    }
}

void GameComposition::Close(std::string_view screen, bool silent) {
    if (screen == "BettingPanel" && BettingPanel::current) {
        if (Shown(BettingPanel::current)) {
            BettingPanel::current->Close();
        }
    } else if (screen == "BettingSlips" && BettingSlips::current) {
        if (Shown(BettingSlips::current)) {
            BettingSlips::current->Close();
        }
    } else if (screen == "RaceResults" && RaceResults::current) {
        if (RaceResults* results = RaceResults::current; Shown(results)) {
            // Whoever closes the results from outside has moved the scene on already.
            results->loadNextRace = false;
            results->Close(silent);
        }
    } else {
        Navigation::Close(screen, silent);
    }
}

bool GameComposition::IsOpen(std::string_view screen) const {
    if (screen == "BettingPanel") {
        return Shown(BettingPanel::current);
    }
    if (screen == "BettingSlips") {
        return Shown(BettingSlips::current);
    }
    if (screen == "RaceResults") {
        return Shown(RaceResults::current);
    }
    return Navigation::IsOpen(screen);
}

void GameComposition::Refresh(std::string_view screen) {
    if (screen == "BettingPanel") {
        if (BettingPanel::current) {
            BettingPanel::current->UpdateBetSlips();
        }
        return;
    }
    Navigation::Refresh(screen);
}

void GameComposition::PlayHaptic(Haptics::Preset preset) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->gameSettings || !gm->gameSettings->vibrations) {
        return;
    }
    if (const auto& haptics = gm->Services().haptics) {
        haptics->Play(preset);
    }
}

void GameComposition::ApplyBackgroundSound(bool on) {
    if (RaceScene::instance) {
        RaceScene::instance->ApplyBackgroundSound(on);
    }
}

RaceScreen* GameComposition::Race() {
    return RaceScene::instance;
}

}  // namespace mw
