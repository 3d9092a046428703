#pragma once

#include <memory>

#include "engine/services/Haptics.h"
#include "engine/services/LogHaptics.h"

namespace mw {

// Rumble through SDL's haptics on devices that have it; falls back to the log line otherwise.
// Needs SDL initialised with SDL_INIT_HAPTIC (it initialises that subsystem itself).
class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(Preset preset, float emphasis = 1.0f) override;
    bool HasRumble() const { return device_ != nullptr; }

private:
    struct Closer {
        void operator()(void* haptic) const;
    };
    std::unique_ptr<void, Closer> device_;
    bool subsystem_ = false;
    LogHaptics fallback_;
};

}  // namespace mw
