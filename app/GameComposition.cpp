/*
 * Opens, closes, refreshes and fills the game's panels by name, so that callers need not know the
 * panel classes. The constructor and the Add methods fill a table, panels_, with handlers for each
 * name, and the public methods look the name up there. A name that is not in the table goes to the
 * Navigation base class. For a listed panel the handlers mostly run only once Current has found it
 * in the scene, which is why they use its pointer unchecked.
 */
#include "app/GameComposition.h"

#include <algorithm>

#include "betting/BettingPanel.h"
#include "betting/BettingSlips.h"
#include "betting/HeldResults.h"
#include "betting/RaceList.h"
#include "betting/RaceResults.h"
#include "betting/RaceSelection.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/screens/CreateAccountPanel.h"
#include "core/screens/SettingsPanel.h"
#include "engine/core/GameObject.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailShort.h"
#include "kennel/RunnerSelection.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"

namespace mw {

// An entry lists, in order, the name, how to find the panel, how to open it, how to close it, how
// to refresh it and, for Kennels, how to fill it from a reply. The panel is looked up afresh on
// each call, never stored, since it may be absent from the scene. An empty refresh handler sends
// Refresh to the base class.
GameComposition::GameComposition() {
    panels_.push_back({"BettingPanel", [] { return BettingPanel::current; },
                       [](const ScreenArgs& args) {
                           // Without a race in the arguments the panel chooses the current one
                           // itself.
                           if (args.race) {
                               BettingPanel::current->Init(args.race);
                           } else {
                               BettingPanel::current->InitCurrentRace();
                           }
                       },
                       [](bool) {
                           // Closing is asked for from outside, whether or not the panel is up, so
                           // a hidden one is left alone. The other close handlers here make the
                           // same kind of check.
                           if (BettingPanel::current->Owner().ActiveSelf()) {
                               BettingPanel::current->Close();
                           }
                       },
                       [] { BettingPanel::current->UpdateBetSlips(); }});
    panels_.push_back({"BettingSlips",
                       [] { return BettingSlips::current; },
                       [](const ScreenArgs&) { BettingSlips::current->Init(); },
                       [](bool) {
                           if (BettingSlips::current->Owner().ActiveSelf()) {
                               BettingSlips::current->Close();
                           }
                       },
                       {}});
    panels_.push_back({"RaceResults",
                       [] { return RaceResults::current; },
                       [](const ScreenArgs& args) {
                           // Three ways in: a race with HeldResults present goes through it and
                           // may wait, a race without it is shown at once, and with no race the
                           // results are opened by id.
                           if (args.race && HeldResults::current) {
                               // A finished race: held while the player is betting.
                               HeldResults::current->Show(args.race);
                           } else if (args.race) {
                               RaceResults::current->Init(args.race);
                           } else {
                               RaceResults::current->Init(args.id);
                           }
                       },
                       [](bool silent) {
                           // Done even when the results are hidden, or a held race could still
                           // come up after the close.
                           if (HeldResults::current) {
                               HeldResults::current->Drop();
                           }
                           // Whoever closes the results from outside has moved the scene on.
                           if (RaceResults::current->Owner().ActiveSelf()) {
                               // Cleared before Close, so that closing does not move the scene on
                               // once more.
                               RaceResults::current->loadNextRace = false;
                               RaceResults::current->Close(silent);
                           }
                       },
                       {}});
    // The only entry in this constructor with a populate handler, so a reply for Kennels goes
    // straight to the panel while the others' go to the base class.
    panels_.push_back({"Kennels", [] { return Kennels::current; },
                       [](const ScreenArgs&) { Kennels::current->Init(); },
                       [](bool silent) {
                           if (Kennels::current->Showing()) {
                               Kennels::current->Close(silent);
                           }
                       },
                       [] { Kennels::current->RefreshKennels(); },
                       [](const JSONObject& reply) { Kennels::current->PopulateSilent(reply); }});
    panels_.push_back({"Market",
                       [] { return Market::current; },
                       [](const ScreenArgs&) { Market::current->Init(); },
                       [](bool) {
                           if (Market::current->Showing()) {
                               Market::current->Close();
                           }
                       },
                       {}});
    panels_.push_back({"RunnerDetail", [] { return RunnerDetail::current; },
                       [](const ScreenArgs& args) {
                           // One of the player's own hounds, the record the kennels share.
                           GameManager* gm = GameManager::instance;
                           // An id that is not among the player's hounds, or no player at all,
                           // opens nothing.
                           if (auto hound =
                                   gm && gm->player ? gm->player->GetRunner(args.id) : nullptr) {
                               RunnerDetail::current->Init(hound);
                           }
                       },
                       [](bool silent) {
                           if (RunnerDetail::current->Showing()) {
                               RunnerDetail::current->Close(silent);
                           }
                       },
                       [] { RunnerDetail::current->UpdateStats(); }});
    // Takes the id as it comes, with no lookup among the player's hounds, unlike RunnerDetail
    // above.
    panels_.push_back({"RunnerDetailShort",
                       [] { return RunnerDetailShort::current; },
                       [](const ScreenArgs& args) { RunnerDetailShort::current->Init(args.id); },
                       [](bool silent) {
                           if (RunnerDetailShort::current->Showing()) {
                               RunnerDetailShort::current->Close(silent);
                           }
                       },
                       {}});
    panels_.push_back({"SettingsPanel",
                       [] { return SettingsPanel::current; },
                       [](const ScreenArgs&) { SettingsPanel::current->Init(); },
                       [](bool) {
                           if (SettingsPanel::current->Owner().ActiveSelf()) {
                               SettingsPanel::current->Close();
                           }
                       },
                       {}});
    panels_.push_back({"CreateAccountPanel",
                       [] { return CreateAccountPanel::current; },
                       [](const ScreenArgs&) { CreateAccountPanel::current->Init(); },
                       [](bool) {
                           if (CreateAccountPanel::current->Owner().ActiveSelf()) {
                               CreateAccountPanel::current->Close();
                           }
                       },
                       {}});
    // These add to the same table, and AddEquipmentPanels is defined in EquipmentComposition.cpp.
    // Names must be unique across all of them, as Find stops at the first match and a later
    // duplicate would never be reached.
    AddRacingPanels();
    AddTrainingPanels();
    AddBreedingPanels();
    AddEquipmentPanels();
}

void GameComposition::AddRacingPanels() {
    panels_.push_back({"RaceList", [] { return RaceList::current; },
                       [](const ScreenArgs&) { RaceList::current->Init(); },
                       [](bool) {
                           if (RaceList::current->Showing()) {
                               RaceList::current->Close();
                           }
                       },
                       [] { RaceList::current->RefreshEntered(); }});
    panels_.push_back({"RaceSelection",
                       [] { return RaceSelection::current; },
                       [](const ScreenArgs& args) {
                           GameManager* gm = GameManager::instance;
                           // An unknown hound still opens the selection, with null passed on to
                           // Init; RunnerDetail stays closed in the same case.
                           auto hound = gm && gm->player ? gm->player->GetRunner(args.id) : nullptr;
                           RaceSelection::current->Init(hound);
                       },
                       [](bool silent) {
                           if (RaceSelection::current->Showing()) {
                               RaceSelection::current->Close(silent);
                           }
                       },
                       {}});
    // Opened for a race, to choose the hound that enters it, whereas RaceSelection starts from a
    // hound.
    panels_.push_back(
        {"RunnerSelection",
         [] { return RunnerSelection::current; },
         [](const ScreenArgs& args) { RunnerSelection::current->EnterRace(args.race); },
         [](bool silent) {
             if (RunnerSelection::current->Showing()) {
                 RunnerSelection::current->Close(silent);
             }
         },
         {}});
}

void GameComposition::CloseAllPopups() {
    // In the game's order; those not in this build are skipped.
    for (std::string_view panel :
         {"RunnerDetail", "Kennels", "RunnerDetailShort", "Market", "RaceList"}) {
        // Looked up again for each name. The close handlers leave a panel that is not showing
        // alone, so no check for that is needed here. Market and RaceList ignore the silent flag.
        if (Find(panel) && Current(panel)) {
            Find(panel)->close(true);
        }
    }
}

// A reply for Market, which has no populate handler, goes to the base class. A reply for Kennels
// while it is not in the scene is logged by Current and dropped.
void GameComposition::Populate(std::string_view screen, const JSONObject& reply) {
    const Panel* panel = Find(screen);
    if (!panel || !panel->populate) {
        Navigation::Populate(screen, reply);
    } else if (Current(screen)) {
        panel->populate(reply);
    }
}

// Empty when the detail panel is absent, hidden or without a hound.
std::string GameComposition::ShownHoundName() const {
    RunnerDetail* detail = RunnerDetail::current;
    return detail && detail->Showing() && detail->runner ? detail->runner->name : "";
}

// Names come in the order they were added to the table.
std::vector<std::string> GameComposition::Screens() const {
    std::vector<std::string> names;
    for (const Panel& panel : panels_) {
        names.push_back(panel.name);
    }
    return names;
}

// An exact match, case included. The pointer refers into panels_, so it is good only while nothing
// is added to the table.
const GameComposition::Panel* GameComposition::Find(std::string_view screen) const {
    auto it = std::find_if(panels_.begin(), panels_.end(),
                           [screen](const Panel& p) { return p.name == screen; });
    return it == panels_.end() ? nullptr : &*it;
}

// Null has two meanings, an unknown name or a listed panel that is absent from the scene. Only the
// second is logged, so callers that must tell them apart call Find first.
Component* GameComposition::Current(std::string_view screen) const {
    const Panel* panel = Find(screen);
    Component* current = panel ? panel->current() : nullptr;
    if (panel && !current) {
        Utils::Log(std::string(screen) + " is not in this scene");
    }
    return current;
}

void GameComposition::Open(std::string_view screen, const ScreenArgs& args) {
    const Panel* panel = Find(screen);
    if (!panel) {
        // The scene flag is tested first, so an entry that has it opens without its object being
        // present and without a log line. Other entries need theirs in the scene.
        Navigation::Open(screen, args);
    } else if (panel->scene || Current(screen)) {
        panel->open(args);
    }
}

// Unlike Open, this makes no exception for entries with the scene flag: without a current object
// nothing is closed.
void GameComposition::Close(std::string_view screen, bool silent) {
    if (!Find(screen)) {
        Navigation::Close(screen, silent);
    } else if (Current(screen)) {
        Find(screen)->close(silent);
    }
}

void GameComposition::SetShown(std::string_view screen, bool shown) {
    if (!Find(screen)) {
        Navigation::SetShown(screen, shown);
    } else if (Component* panel = Current(screen)) {
        // Only switches the object on or off. The open and close handlers do not run, so the panel
        // keeps its contents while hidden.
        panel->Owner().SetActive(shown);
    }
}

bool GameComposition::IsOpen(std::string_view screen) const {
    const Panel* panel = Find(screen);
    if (!panel) {
        return Navigation::IsOpen(screen);
    }
    // Asks the entry directly instead of through Current, so checking on a panel of another scene
    // writes nothing to the log.
    const Component* current = panel->current();
    return current && current->Owner().ActiveSelf();
}

// A listed panel without a refresh handler, such as BettingSlips, also goes to the base class. One
// with a handler is refreshed even while hidden, as long as it is in the scene.
void GameComposition::Refresh(std::string_view screen) {
    const Panel* panel = Find(screen);
    if (!panel || !panel->refresh) {
        Navigation::Refresh(screen);
    } else if (Current(screen)) {
        panel->refresh();
    }
}

// Needs both the player's vibrations setting and a haptics service; GameApp installs the service
// only when the device can rumble.
void GameComposition::PlayHaptic(Haptics::Preset preset) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->gameSettings || !gm->gameSettings->vibrations) {
        return;
    }
    if (const auto& haptics = gm->Services().haptics) {
        haptics->Play(preset);
    }
}

// Outside the race scene there is nothing to apply it to, and the call is ignored.
void GameComposition::ApplyBackgroundSound(bool on) {
    if (RaceScene::instance) {
        RaceScene::instance->ApplyBackgroundSound(on);
    }
}

// Null while no race scene exists, so callers have to check.
RaceScreen* GameComposition::Race() {
    return RaceScene::instance;
}

}  // namespace mw
