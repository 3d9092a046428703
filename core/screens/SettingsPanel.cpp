/*
 * Runs the settings window: it shows the stored switches, saves them on closing, and offers
 * sign-out, a problem report, the web site and account deletion. Init prepares the optional
 * controls, opens the panel and calls Populate. The switches are read back only by SaveSwitches,
 * which both Close and SignOut call. Settings, player and services all come from the game manager,
 * and the methods that need it return early or do without when it is missing.
 */
#include "core/screens/SettingsPanel.h"

#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "core/BuildVersion.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/RequestForm.h"
#include "core/SceneNames.h"
#include "core/Utils.h"
#include "core/screens/CreateAccountPanel.h"
#include "core/screens/PanelMotion.h"
#include "core/screens/SignInChecks.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/services/UrlOpener.h"
#include "engine/text/RichText.h"
#include "race/RaceData.h"
#include "ui/ShowRef.h"
#include "ui/SoundEffectPlayer.h"
#include "ui/ToggleAnimation.h"

namespace mw {

SettingsPanel* SettingsPanel::current = nullptr;

namespace {

// The fallback stands in for a switch that is not wired, so callers can pass the value they want
// to keep.
bool IsOn(const WeakRef<Toggle>& toggle, bool otherwise) {
    const Toggle* t = toggle.Get();
    return t ? t->IsOn() : otherwise;
}

// Sets the switch without its change action; its animation lands on the state at once.
void SetInitialState(const WeakRef<Toggle>& toggle, bool on) {
    Toggle* t = toggle.Get();
    if (!t) {
        return;
    }
    t->SetIsOn(on, false);
    if (auto* animation = t->Owner().GetComponent<ToggleAnimation>()) {
        animation->SetInitialState();
    }
}

}  // namespace

void SettingsPanel::Awake() {
    current = this;
    Owner().SetActive(false);
}

void SettingsPanel::OnDestroy() {
    if (current == this) {
        current = nullptr;
    }
}

// Without a game manager the device counts as having no haptics.
bool SettingsPanel::HasHaptics() const {
    const GameManager* gm = GameManager::instance;
    return gm && gm->Services().haptics != nullptr;
}

void SettingsPanel::Init() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->gameSettings || !gm->player) {
        return;
    }
    const GameSettings& settings = *gm->gameSettings;
    // Kept so that Close can tell whether the player changed the choice while the panel was open.
    notificationsInitialState = settings.notifications;
    if (Text* label = logoutButtonText.Get()) {
        label->SetText("<b>" + std::string(gm->player->guest == 1 ? kRegister : kSignOut) + "</b>");
    }
    ShowRef(clearAllPVP, false);
    Toggle* vibrations = vibrationsOnOff.Get();
    if (vibrations) {
        // Hidden first and shown again only with haptics. SaveSwitches relies on this active state
        // to decide whether the switch may overwrite the stored choice.
        vibrations->Owner().SetActive(false);
    }
    ShowRef(vibrationsLabel, false);
    if (HasHaptics() && vibrations) {
        vibrations->Owner().SetActive(true);
        ShowRef(vibrationsLabel, true);
        SetInitialState(vibrationsOnOff, settings.vibrations);
    }
    ShowRef(requestDataDelete, false);
    PanelMotion::Open(Owner());
    Populate();
}

void SettingsPanel::Populate() {
    const GameManager* gm = GameManager::instance;
    if (!gm || !gm->gameSettings || !gm->player) {
        return;
    }
    if (Text* t = signedInAs.Get()) {
        // The name is free text, so it is escaped to keep markup characters in it from being read
        // as formatting.
        t->SetText(std::string(kSignedInAs) + RichText::Escape(gm->player->name));
    }
    SetInitialState(soundOnOff, gm->gameSettings->gameSound);
    SetInitialState(bgSoundOnOff, gm->gameSettings->bgSound);
    SetInitialState(notificationsOnOff, gm->gameSettings->notifications);
}

void SettingsPanel::OverrideBGSound() {
    Toggle* background = bgSoundOnOff.Get();
    // A missing sound switch counts as on, which leaves the background switch untouched. Switching
    // sound back on does not restore it.
    if (!IsOn(soundOnOff, true) && background && background->IsOn()) {
        background->SetIsOn(false);
    }
}

void SettingsPanel::SaveSwitches() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->gameSettings) {
        return;
    }
    GameSettings& settings = *gm->gameSettings;
    // Each stored value is its own fallback, so a switch that is not wired keeps its setting.
    settings.gameSound = IsOn(soundOnOff, settings.gameSound);
    settings.bgSound = IsOn(bgSoundOnOff, settings.bgSound);
    settings.notifications = IsOn(notificationsOnOff, settings.notifications);
    // A device without haptics never showed the switch: its stored choice stays.
    const Toggle* vibrations = vibrationsOnOff.Get();
    if (vibrations && vibrations->Owner().ActiveSelf()) {
        settings.vibrations = vibrations->IsOn();
    }
    settings.Save();
}

void SettingsPanel::Close() {
    // Must come before the comparison below, which looks at the saved notification choice and not
    // at the switch.
    SaveSwitches();
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    const GameManager* gm = GameManager::instance;
    // The server is told only when the choice differs from the one at opening; switching off and
    // on again sends nothing.
    if (gm && gm->gameSettings && gm->gameSettings->notifications != notificationsInitialState) {
        gm->gameSettings->UpdateServerNotificationToken();
    }
    Owner().SetActive(false);
}

void SettingsPanel::SignOut() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || !gm->gameSettings) {
        return;
    }
    // The guest keeps its player and login data here. Close still saves the switches.
    if (gm->player->guest == 1) {
        // A guest keeps its progress: registering turns this player into an account.
        GameManager::Nav().Open("CreateAccountPanel");
        Close();
        return;
    }
    // The race screen closes with its scene; what outlives it is the game manager's race.
    gm->currentRace = nullptr;
    GameSettings& settings = *gm->gameSettings;
    // These two must be set before SaveSwitches, whose Save call stores them along with the
    // switches.
    settings.loggedInPlayer = -1;
    settings.authTokenCached = "";
    // The switches as the player left them are kept too, as closing would have.
    SaveSwitches();
    // A fresh player replaces the old one before the sign-in scene loads, so that scene does not
    // start with the previous account's data.
    gm->player = std::make_unique<Player>(gm->Services().dataFolder);
    GetEngine().LoadScene(SceneNames::kAuth);
}

std::string SettingsPanel::ReportBets(const Player& player) {
    std::string report;
    auto bet = player.bets.begin();
    // With six bets the iterator skips two and the last four are reported. With four or fewer the
    // test fails and all are taken, which also keeps the unsigned subtraction from wrapping.
    if (player.bets.size() > kReportedBets) {
        std::advance(bet, static_cast<long>(player.bets.size() - kReportedBets));
    }
    for (; bet != player.bets.end(); ++bet) {
        // The texts are joined without a separator, so the result as a whole is not one JSON
        // document.
        report += json::Dump(bet->second.ToJSON());
    }
    return report;
}

void SettingsPanel::SendDebugReport() {
    TextField* field = debugReport.Get();
    GameManager* gm = GameManager::instance;
    if (!field || !gm || !gm->player) {
        return;
    }
    const std::string text = field->GetText();
    // Four characters are still refused and five are sent. A refused text stays in the field and
    // the panel stays open, without a message.
    if (SignInChecks::Length(text) <= kShortestReportNotSent) {
        return;
    }
    RequestForm form;
    // Both versions are appended to the player's own words, so they arrive inside the description.
    form.AddField("description", text + " [race ver: " + std::string(Config::raceVersion) +
                                     " app ver: " + std::string(BuildVersion()) + "]");
    const std::string report = ReportBets(*gm->player);
    Utils::Log("report=" + report);
    form.AddField("report", report);
    // No handlers are given: the field is cleared and the panel closed without waiting for an
    // answer.
    gm->RequestAPI("sendBugReport.php", {}, {}, true, std::move(form), false);
    field->SetText("");
    Close();
}

std::string SettingsPanel::WebSiteAddress(std::string_view site) {
    std::string address(site);
    // An address that already has a query is extended with '&', any other starts one with '?'. So
    // "site/page" becomes "site/page?utm_source=..." and "site/page?a=1" becomes
    // "site/page?a=1&utm_source=...".
    address += address.find('?') == std::string::npos ? '?' : '&';
    return address + std::string(kWebSiteTracking);
}

void SettingsPanel::VisitWebsite() {
    const GameManager* gm = GameManager::instance;
    const std::string& site = Config::settings().webSiteURL;
    // An empty address or a platform without an opener ends in a log warning only; the player sees
    // no message.
    if (!gm || site.empty() || !gm->Services().urlOpener) {
        Utils::LogWarning("no web site to open");
        return;
    }
    if (!gm->Services().urlOpener->Open(WebSiteAddress(site))) {
        Utils::LogWarning("could not open the web site");
    }
}

void SettingsPanel::ClickRequestDelete() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayBigTap();
    }
    // Nothing is requested until the player confirms. The game manager is looked up again at that
    // moment, since it may be gone by then.
    GameMessage::AddConfirmMessage(std::string(kDeleteBody), std::string(kDeleteHeader), "",
                                   [] {
                                       if (GameManager::instance) {
                                           GameManager::instance->RequestAPI(
                                               "request-platform-data-delete-logged-in.php", {}, {},
                                               false, std::nullopt, false);
                                       }
                                   },
                                   {});
}

void SettingsPanel::ClickAccount() {
    if (GameObject* control = requestDataDelete.Get()) {
        // Flips the current state, so a second tap hides the control again.
        control->SetActive(!control->ActiveSelf());
    }
}

}  // namespace mw
