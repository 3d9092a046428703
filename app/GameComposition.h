#pragma once

#include <string>
#include <string_view>

#include "core/Navigation.h"

namespace mw {

// The game's screens wired to each other: opens, closes and refreshes the panels that are
// built (the betting panel, the bet slips, the race results), hands the race scene out, plays
// haptics under the vibrations setting. Every other screen is left to the base, which logs.
class GameComposition : public Navigation {
public:
    void Open(std::string_view screen, const ScreenArgs& args = {}) override;
    void Close(std::string_view screen, bool silent) override;
    bool IsOpen(std::string_view screen) const override;
    void Refresh(std::string_view screen) override;
    void PlayHaptic(Haptics::Preset preset) override;
    void ApplyBackgroundSound(bool on) override;
    RaceScreen* Race() override;
};

}  // namespace mw
