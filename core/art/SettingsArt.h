#pragma once

#include <string_view>

namespace mw {

class Engine;

// The settings panel's own art: the gear of the race screen's settings button, the pill track
// of a switch (off and on) with its knob.
class SettingsArt {
public:
    static constexpr std::string_view kGear = "Settings/gear";
    static constexpr std::string_view kTrackOff = "Settings/track-off";
    static constexpr std::string_view kTrackOn = "Settings/track-on";
    static constexpr std::string_view kKnob = "Settings/knob";
    // The switch at the reference size.
    static constexpr float kTrackWidth = 120.0f;
    static constexpr float kTrackHeight = 64.0f;
    static constexpr float kKnobSize = 52.0f;

    // Registers everything unless it is there already.
    static void Ensure(Engine& engine);
};

}  // namespace mw
