/*
 * Plays presets as rumble on the first SDL haptic device that supports it. The constructor makes
 * that choice once; Play then uses the device or, when none was kept, passes the call to the log
 * fallback.
 */
#include "engine/services/SdlHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace mw {

void SdlHaptics::Closer::operator()(void* haptic) const {
    SDL_HapticClose(static_cast<SDL_Haptic*>(haptic));
}

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("No haptics: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic)
            continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            device_.reset(haptic);
        else
            SDL_HapticClose(haptic);
    }
}

SdlHaptics::~SdlHaptics() {
    // The device must close before the subsystem it was opened from quits; left to member
    // destruction, it would close afterwards.
    device_.reset();
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(Preset preset, float emphasis) {
    if (!device_) {
        fallback_.Play(preset, emphasis);
        return;
    }
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(device_.get()), Strength(preset, emphasis),
                         static_cast<Uint32>(DurationMs(preset)));
}

}  // namespace mw
