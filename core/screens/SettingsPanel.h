#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class Player;
class Text;
class TextField;
class Toggle;

// The settings window of the race screen: the sound, background-sound, notification and
// vibration switches (applied and saved when it closes), the signed-in name, signing out (or
// registering a guest's account), a problem report to the server, the game's web site and the
// account deletion request.
class SettingsPanel : public Component, public BackClosable {
public:
    static constexpr std::string_view kSignedInAs = "Signed in as ";
    static constexpr std::string_view kRegister = "REGISTER ACCOUNT";
    static constexpr std::string_view kSignOut = "SIGN OUT";
    static constexpr std::string_view kDeleteHeader = "Delete Your Account?";
    static constexpr std::string_view kDeleteBody =
        "Data deletion can take up to 2 weeks for us to process after which you will lose all "
        "your progress in the game.  Are you sure you want to go ahead with this?";
    // A report is sent only when it has more than this many characters.
    static constexpr size_t kShortestReportNotSent = 4;
    static constexpr size_t kReportedBets = 4;
    static constexpr std::string_view kWebSiteTracking =
        "utm_source=marrowind_app_1&utm_medium=helpmenu";

    static SettingsPanel* current;

    // Wired by the panel's view.
    WeakRef<Text> signedInAs;
    WeakRef<Toggle> soundOnOff;
    WeakRef<Toggle> bgSoundOnOff;
    WeakRef<Toggle> notificationsOnOff;
    WeakRef<Toggle> vibrationsOnOff;
    WeakRef<GameObject> vibrationsLabel;
    WeakRef<GameObject> notificationsLabel;
    WeakRef<Text> logoutButtonText;
    WeakRef<TextField> debugReport;
    WeakRef<GameObject> sendDebugReport;
    // Hidden every time the panel opens; the "Account" row shows the delete control again.
    WeakRef<GameObject> clearAllPVP;
    WeakRef<GameObject> requestDataDelete;
    bool notificationsInitialState = false;

    void Init();
    void Populate();
    // No background sound without sound: switching sound off switches it off too.
    void OverrideBGSound();
    void Close();
    void SignOut();
    void SendDebugReport();
    void VisitWebsite();
    void ClickRequestDelete();
    void ClickMatchList() {}
    // The "Account" row: shows (or hides again) the delete control.
    void ClickAccount();

    void CloseFromBack() override { Close(); }

    // The JSON texts of the player's last four bets in the map's order, one after the other.
    static std::string ReportBets(const Player& player);
    // The web site's address with the tracking query of this menu.
    static std::string WebSiteAddress(std::string_view site);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The switches into the settings, saved (which applies the volumes).
    void SaveSwitches();
    bool HasHaptics() const;
};

}  // namespace mw
