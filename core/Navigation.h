#pragma once

#include <string>
#include <string_view>

#include "core/ScreenArgs.h"
#include "engine/services/Haptics.h"
#include "json/JSONObject.h"

namespace mw {

class RaceScreen;

// The one road between screens, and the services they share. Screens are named as the game
// names its panels ("BettingPanel", "RaceList", "Kennels", "RunnerDetailShort", "UserDetail",
// ...). The app's composition implements it for the screens that are built; this base is what
// every other screen gets: a call logs one line naming the screen and does nothing else.
class Navigation {
public:
    virtual ~Navigation() = default;

    // Opens a screen or panel on its arguments.
    virtual void Open(std::string_view screen, const ScreenArgs& args = {});
    // Closes it when it exists and is shown (and forgets what it held back to show later);
    // silent: without its close sound.
    virtual void Close(std::string_view screen, bool silent);
    // Hides a screen as it stands, or shows it again, without closing or opening it (a game
    // played over the kennels hides them and shows them again after).
    virtual void SetShown(std::string_view screen, bool shown);
    // True while the screen is shown; false for one not built.
    virtual bool IsOpen(std::string_view screen) const;
    // The screen shows again what it shows of the others (the betting panel's slip count).
    virtual void Refresh(std::string_view screen);
    // Hands a screen a reply to populate itself with, without showing it.
    virtual void Populate(std::string_view screen, const JSONObject& reply);

    // Closes, in the game manager's order, the panels a profile or leaderboard opens over.
    virtual void CloseAllPopups();
    // The tutorial's check of a fixed trigger ("Betting", "Results", "GameStart", ...).
    virtual void TutorialTrigger(std::string_view trigger);
    // Plays a haptic preset, when the vibrations setting is on.
    virtual void PlayHaptic(Haptics::Preset preset);
    // The race scene's ambience and rain follow the background-sound setting.
    virtual void ApplyBackgroundSound(bool on);
    // True when a rewarded advertisement is ready to show.
    virtual bool AdReady();
    // Posts a line of a type ("breeding", ...) to the chat room without waiting for it.
    virtual void SendChatMessage(std::string_view message, std::string_view type);
    // The name of the hound the hound detail shows; empty when none.
    virtual std::string ShownHoundName() const;
    // The race scene while it exists.
    virtual RaceScreen* Race();

protected:
    // The one line for a call that reaches a screen not built yet.
    static void NotBuilt(std::string_view screen, std::string_view call);
};

}  // namespace mw
