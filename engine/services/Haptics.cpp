/*
 * Holds the fixed tables that turn a preset into a name, a length and a strength; they keep no
 * state, so a Play implementation can call them in any order.
 */
#include "engine/services/Haptics.h"

#include <algorithm>
#include <cmath>

namespace mw {

std::string_view Haptics::PresetName(Preset preset) {
    switch (preset) {
        case Preset::Selection:
            return "Selection";
        case Preset::Success:
            return "Success";
        case Preset::Warning:
            return "Warning";
        case Preset::Failure:
            return "Failure";
        case Preset::LightImpact:
            return "LightImpact";
        case Preset::MediumImpact:
            return "MediumImpact";
        case Preset::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Selection";
}

int Haptics::DurationMs(Preset preset) {
    switch (preset) {
        case Preset::Selection:
            return 15;
        case Preset::LightImpact:
            return 25;
        case Preset::MediumImpact:
            return 40;
        case Preset::HeavyImpact:
            return 60;
        case Preset::Success:
            return 80;
        case Preset::Warning:
            return 120;
        case Preset::Failure:
            return 160;
    }
    return 20;
}

// Emphasis scales the preset's base and cannot raise it: HeavyImpact at 0.5 gives 0.45, and at 3
// it is clamped to 1 and gives 0.9.
float Haptics::Strength(Preset preset, float emphasis) {
    float base = 0.5f;
    switch (preset) {
        case Preset::Selection:
        case Preset::LightImpact:
            base = 0.3f;
            break;
        case Preset::MediumImpact:
        case Preset::Success:
            base = 0.6f;
            break;
        case Preset::HeavyImpact:
        case Preset::Warning:
        case Preset::Failure:
            base = 0.9f;
            break;
    }
    // NaN would pass through clamp unchanged, so it is replaced first; either infinity also
    // becomes full emphasis here.
    if (!std::isfinite(emphasis))
        emphasis = 1.0f;
    return base * std::clamp(emphasis, 0.0f, 1.0f);
}

}  // namespace mw
