/*
 * Builds the list of screens that can be opened one by one on sample data. An entry holds a name,
 * the scenes it belongs to, its object paths, an optional builder and a function that opens it.
 * Several entries have no builder and count on another entry's builder having made their objects.
 * The openers fill the shared player first and then start the panel, so they leave the sample
 * name, cash and bets on that player.
 */
#include "app/GameCatalogue.h"

#include "app/BreedingCatalogue.h"
#include "app/EquipmentCatalogue.h"
#include "app/KennelCatalogue.h"
#include "app/TrainingCatalogue.h"

#include <memory>
#include <string>
#include <utility>

#include "betting/AmountPanel.h"
#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelView.h"
#include "betting/BettingScreens.h"
#include "betting/BettingSlips.h"
#include "betting/PassFail.h"
#include "betting/RaceResults.h"
#include "core/AchievementMessage.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "core/MessageData.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/MessageBoxView.h"
#include "core/screens/AuthScreen.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/CreateAccountPanel.h"
#include "core/screens/LoadingTips.h"
#include "core/screens/LoginPanel.h"
#include "core/screens/PasswordReset.h"
#include "core/screens/SettingsPanel.h"
#include "core/screens/SettingsPanelView.h"
#include "engine/controls/TextField.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/draw/Text.h"
#include "race/BetData.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/RaceScene.h"
#include "race_view/RaceSceneBuilder.h"

namespace mw {

namespace {

constexpr const char* kAuth = "Auth";
constexpr const char* kRace = "Race";
constexpr const char* kDesigner = "DogDesigner";
constexpr int kSettingsSortOrder = 600;

// The signed-in player with the longest name, a cash balance of eight digits and the top rank
// (two digits in its star, the largest bet limit).
void SamplePlayer() {
    // Does nothing before there is a player. The cash and token displays are refreshed after the
    // fields are set, so that they pick up the new amounts.
    if (Player* p = GameManager::ThePlayer()) {
        p->name = std::string(GameCatalogue::kSampleName);
        p->rank = 11;
        p->cash = GameCatalogue::kSampleCash;
        p->tokens = 9'876;
        if (GameManager::instance) {
            GameManager::instance->UpdatePlayerCash(false);
            GameManager::instance->UpdatePlayerTokens(false);
        }
    }
}

// The id, the time, v, g and st go in as strings, did and rid as numbers. A finished race differs
// from an open one in st and in having the rid and bb entries as well.
JSONObject SampleRaceJSON(int64_t id, int64_t raceTime, bool finished) {
    JSONObject j = JSONObject::object();
    j["id"] = std::to_string(id);
    j["rt"] = std::to_string(raceTime);
    j["v"] = "1.6";
    j["g"] = "2";
    j["st"] = finished ? "4" : "2";
    j["did"] = 90210;
    if (finished) {
        j["rid"] = 4417;
        j["bb"] = "BIG BETS\n" + std::string(GameCatalogue::kSampleName) +
                  " won $12,345,678 on a Trifecta";
    }
    return j;
}

// A finished race whose winner is the sample player's hound, named as long as names go.
std::shared_ptr<RaceData> SampleFinishedRace() {
    // Dated two minutes back, so that its start has passed. A race that could not be made, or that
    // has no positions, is returned as it is.
    auto race = RaceData::Create(SampleRaceJSON(2'040'016, Utils::GetSyncTime() - 120, true));
    if (!race || race->positions.empty()) {
        return race;
    }
    // Copying the entry alone would still share its runner data, so both are copied before the
    // edits. Whatever else holds the old pointers keeps the hound's original name and owner.
    auto entry = std::make_shared<RunnerRaceData>(*race->positions[0]);
    entry->runnerData = std::make_shared<RunnerData>(*entry->runnerData);
    entry->runnerData->id = 31;
    // The hound belongs to the signed-in player; without one the owner id falls back to 1.
    entry->runnerData->ownerID = GameManager::ThePlayer() ? GameManager::ThePlayer()->uid : 1;
    entry->runnerData->name = std::string(GameCatalogue::kSampleName);
    entry->runnerData->owner = std::string(GameCatalogue::kSampleName);
    race->positions[0] = entry;
    return race;
}

// Starts 90 seconds from now, under an id one above the finished race's, so the two samples stay
// distinct.
std::shared_ptr<RaceData> SampleOpenRace() {
    return RaceData::Create(SampleRaceJSON(2'040'017, Utils::GetSyncTime() + 90, false));
}

// Slips to collect: on a finished race (its winner and its last hound) and on one to come,
// each with an eight-digit stake.
void SampleBets() {
    Player* p = GameManager::ThePlayer();
    auto race = SampleFinishedRace();
    if (!p || !race) {
        return;
    }
    struct Sample {
        int64_t id;
        int32_t box;
        int64_t raceTime;
    };
    // Slips 901 and 902 carry the finished race's own time. Slip 903 backs the same winner but is
    // dated ten minutes ahead, which makes it the one still to come.
    const Sample samples[] = {{901, race->positions.front()->barrier, race->raceTime},
                              {902, race->positions.back()->barrier, race->raceTime},
                              {903, race->positions.front()->barrier, Utils::GetSyncTime() + 600}};
    for (const Sample& s : samples) {
        BetData bet;
        bet.betID = s.id;
        bet.betType = BetData::kWin;
        bet.betAmount = GameCatalogue::kSampleCash;
        bet.betTotalAmount = GameCatalogue::kSampleCash;
        bet.selections.emplace_back(race->raceID, race->shortRaceID, std::vector<int32_t>{s.box});
        bet.CreateBetInfo(*race);
        // Written after CreateBetInfo so that this time stands whatever that call put there. Slip
        // 903 needs it, being built from the finished race.
        bet.betRaceTime = s.raceTime;
        // Keyed by the slip's id, so opening the entry again replaces the three slips instead of
        // adding more.
        p->bets[s.id] = bet;
    }
}

// Without a game manager the sign-in screen gets an empty set of services.
SignInServices SignInFromServices() {
    SignInServices signIn;
    if (GameManager::instance) {
        const GameServices& services = GameManager::instance->Services();
        signIn.push = services.push;
        signIn.gameServices = services.gameServicesSignIn;
        signIn.analytics = services.analytics;
    }
    return signIn;
}

// A hound of the sample player's with the longest name and eight-digit prize money.
}  // namespace

// The entries are added scene by scene, with the message boxes last. Openers without a null check
// rely on their panel having been built already.
ScreenCatalogue GameCatalogue::Make() {
    ScreenCatalogue c;
    // --- the sign-in scene
    c.Add({"AuthStartup",
           {kAuth},
           {"AuthUI"},
           [](Engine& e) { AuthScreen::Build(e, SignInFromServices()); },
           [](Engine&) {
               // The longest tip and the longest status line on the lines that show them.
               AuthStartup* screen = AuthStartup::current;
               if (!screen) {
                   return;
               }
               // Compares lengths in bytes, and the first of two equally long tips wins. With no
               // tips at all the line is set to an empty text.
               std::string_view longest;
               for (std::string_view tip : LoadingTips::All()) {
                   longest = tip.size() > longest.size() ? tip : longest;
               }
               if (Text* tip = screen->tipText.Get()) {
                   tip->SetText(std::string(longest));
               }
               if (Text* status = screen->statusText.Get()) {
                   status->SetText("Logged in with Google Play Games, connecting to game");
               }
           }});
    // No builder here: the panel lies under AuthUI, the root that the AuthStartup entry builds.
    c.Add({"LoginPanel", {kAuth}, {"AuthUI/LoginPanel"}, {}, [](Engine&) {
               LoginPanel::current->Init();
           }});
    // In the race scene a guest registers from the settings.
    c.Add({"CreateAccountPanel",
           {kAuth, kRace},
           {"AuthUI/CreateAccountPanel", "SettingsScreens/CreateAccountPanel"},
           {},
           [](Engine&) { CreateAccountPanel::current->Init(); }});
    c.Add({"PasswordReset", {kAuth}, {"AuthUI/PasswordReset"}, {}, [](Engine&) {
               PasswordReset::current->Init();
           }});

    // --- the race scene and its panels
    c.Add({"RaceScene",
           {kRace},
           {"RaceScene", "RaceOverlay"},
           [](Engine& e) { RaceSceneBuilder::Build(e); },
           [](Engine&) {
               SamplePlayer();
               // The name changed just above, so the scene has to be told to show it again.
               if (RaceScene::instance) {
                   RaceScene::instance->ShowPlayerName();
               }
           }});
    c.Add({"BettingPanel",
           {kRace},
           {"BettingUI/BettingPanel"},
           [](Engine& e) { BettingPanelView::Build(e); },
           [](Engine&) {
               SamplePlayer();
               BettingPanel::current->Init(SampleOpenRace());
           }});
    c.Add({"BetAmountPanel", {kRace}, {"BettingUI/BetAmountPanel"}, {}, [](Engine&) {
               SamplePlayer();
               // The amount panel works on top of the betting panel, which therefore gets its race
               // first.
               BettingPanel::current->Init(SampleOpenRace());
               // The whole cash typed as the stake: past the top rank's limit, the largest
               // total and the note that says why.
               BetAmountPanel::current->Init(6, "3, 5, 8");
               // The text is "12345678", the sample cash without separators, as a player would
               // type it.
               const std::string typed = std::to_string(kSampleCash);
               if (TextField* field = BetAmountPanel::current->field.Get()) {
                   field->SetText(typed);
               }
               // Called directly with the same text, so the panel works out its total and note
               // even if there is no field object to fill.
               BetAmountPanel::current->FieldChanged(typed);
           }});
    c.Add({"AmountPanel", {kRace}, {"BettingUI/AmountPanel"}, {}, [](Engine&) {
               SamplePlayer();
               // The callback is empty: confirming an amount in this sample buys nothing.
               AmountPanel::current->Init(
                   25, "How many would you like to buy?", [](int) {}, 99, true);
           }});
    c.Add({"BettingSlips",
           {kRace},
           {"BettingScreens/BettingSlips"},
           [](Engine& e) { BettingScreens::Build(e); },
           [](Engine&) {
               SamplePlayer();
               // The slips must be on the player before the panel opens to list them.
               SampleBets();
               BettingSlips::current->Init();
           }});
    c.Add({"RaceResults", {kRace}, {"BettingScreens/RaceResults"}, {}, [](Engine&) {
               SamplePlayer();
               RaceResults::current->Init(SampleFinishedRace());
           }});
    c.Add({"PassFail", {kRace}, {"BettingScreens/PassFail"}, {}, [](Engine&) {
               PassFail::current->Init("Training passed!", "");
           }});

    c.Add({"SettingsPanel",
           {kRace},
           {"SettingsScreens/SettingsPanel"},
           [](Engine& e) {
               // Over the betting screens, below the message boxes.
               Canvas* settings = e.CreateCanvas("SettingsScreens", kSettingsSortOrder);
               // Both panels go under the one SettingsScreens canvas. That gives the
               // CreateAccountPanel entry, which has no builder, its second path,
               // SettingsScreens/CreateAccountPanel, for the race scene.
               SettingsPanelView::Build(settings->Owner());
               AuthScreen::BuildCreateAccountPanel(settings->Owner());
           },
           [](Engine&) {
               SamplePlayer();
               SettingsPanel::current->Init();
               SettingsPanel::current->ClickAccount();  // every row shown
           }});

    // These add their entries to the same catalogue, so the order of the calls is the order of the
    // entries.
    KennelCatalogue::AddKennelScreens(c);
    KennelCatalogue::AddRacingScreens(c);
    TrainingCatalogue::AddTrainingScreens(c);
    BreedingCatalogue::AddBreedingScreens(c);
    EquipmentCatalogue::AddEquipmentScreens(c);

    // --- the message boxes over both scenes
    c.Add({"GameMessage",
           {kAuth, kRace, kDesigner},
           {"Popups/GameMessage"},
           [](Engine& e) { MessageBoxView::BuildPopups(e); },
           [](Engine&) {
               // The longest name and the eight-digit amount share one sentence, and both buttons
               // are present, so the box is tried with a lot of text. The button callbacks do
               // nothing.
               GameMessage::AddMessage(
                   "Congratulations " + std::string(kSampleName) + ", you have won $" +
                       Utils::NiceNumber(kSampleCash) + " on the last race at Mudford Downs.",
                   "Big Win", "Heart", "COLLECT", [] {}, "LATER", [] {});
           }});
    c.Add({"AchievementMessage",
           {kAuth, kRace, kDesigner},
           {"Popups/AchievementMessage"},
           {},
           [](Engine&) {
               // The title breaks after the name, so the 24 characters have a line to themselves.
               AchievementMessage::AddMessage(
                   "It will now run in Grade 1 races",
                   std::string(kSampleName) + "\nhas been promoted to Grade 1", "", "OK", {}, "",
                   {}, MessageData::kStyleSuccess);
           }});
    c.Add({"Loading", {kAuth, kRace, kDesigner}, {"Popups/Loading"}, {}, [](Engine&) {
               Loading::Show();
           }});
    return c;
}

}  // namespace mw
