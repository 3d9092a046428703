#pragma once

namespace mw {

class GameObject;
class SettingsPanel;

// Builds the settings panel's widget tree under `parent` (a canvas over the race screen) and
// wires it to its component: a darkened screen, the framed panel with its title and close
// button, and two flex columns laid out by SettingsLayout.
//
// Objects the tests and scripted runs click, under "SettingsPanel/Panel/Body/":
// "Preferences/SoundSwitch", ".../BackgroundSoundSwitch", ".../NotificationsSwitch",
// ".../VibrationsSwitch", "Account/SignOut", "Account/AccountRow/Account",
// "Account/AccountRow/DeleteAccount", "Account/Report/ReportText", "Account/Report/SendReport",
// "Account/WebSite"; the close button is "SettingsPanel/Panel/CloseButton".
class SettingsPanelView {
public:
    static SettingsPanel* Build(GameObject& parent);
};

}  // namespace mw
