#pragma once

#include <string_view>

namespace mw {

// Device vibration: preset patterns with an emphasis (0 soft to 1 strong).
class Haptics {
public:
    enum class Preset {
        Selection,
        Success,
        Warning,
        Failure,
        LightImpact,
        MediumImpact,
        HeavyImpact
    };

    virtual ~Haptics() = default;
    virtual void Play(Preset preset, float emphasis = 1.0f) = 0;

    static std::string_view PresetName(Preset preset);
    // Length in milliseconds and strength 0..1 of a preset's buzz at an emphasis (clamped).
    static int DurationMs(Preset preset);
    static float Strength(Preset preset, float emphasis);
};

}  // namespace mw
