#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Navigation.h"

namespace mw {

class Component;

// The game's screens wired to each other: opens, closes and refreshes the panels that are
// built (the betting panel, the bet slips, the race results, the settings), hands the race
// scene out, plays haptics under the vibrations setting. Every other screen is left to the
// base, which logs.
class GameComposition : public Navigation {
public:
    GameComposition();

    void Open(std::string_view screen, const ScreenArgs& args = {}) override;
    void Close(std::string_view screen, bool silent) override;
    void SetShown(std::string_view screen, bool shown) override;
    bool IsOpen(std::string_view screen) const override;
    void Refresh(std::string_view screen) override;
    void Populate(std::string_view screen, const JSONObject& reply) override;
    void CloseAllPopups() override;
    std::string ShownHoundName() const override;
    void PlayHaptic(Haptics::Preset preset) override;
    void ApplyBackgroundSound(bool on) override;
    RaceScreen* Race() override;

    // The names of the screens it reaches (each is in the screen catalogue).
    std::vector<std::string> Screens() const;

private:
    struct Panel {
        std::string name;
        std::function<Component*()> current;  // the scene's panel, or null
        std::function<void(const ScreenArgs&)> open;
        std::function<void(bool silent)> close;                // closes it when shown
        std::function<void()> refresh;                         // empty: nothing to refresh
        std::function<void(const JSONObject&)> populate = {};  // empty: nothing to hand it
        // A scene of its own: opening it loads the scene, so it need not be in the current one.
        bool scene = false;
    };
    void AddRacingPanels();
    void AddTrainingPanels();
    void AddBreedingPanels();
    void AddEquipmentPanels();
    const Panel* Find(std::string_view screen) const;
    // The panel of that name when the scene has it.
    Component* Current(std::string_view screen) const;

    std::vector<Panel> panels_;
};

}  // namespace mw
