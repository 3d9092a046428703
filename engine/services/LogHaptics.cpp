/*
 * Formats a preset's name, strength and duration into one line, cut at 95 characters, that goes to
 * both played_ and the log.
 */
#include "engine/services/LogHaptics.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace mw {

void LogHaptics::Play(Preset preset, float emphasis) {
    char line[96];
    std::snprintf(line, sizeof line, "Haptic %.*s strength %.2f for %d ms",
                  static_cast<int>(PresetName(preset).size()), PresetName(preset).data(),
                  static_cast<double>(Strength(preset, emphasis)), DurationMs(preset));
    played_.emplace_back(line);
    Log::Info(line);
}

}  // namespace mw
