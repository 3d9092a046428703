#pragma once

#include "engine/services/AudioClip.h"

namespace mw {

// Sound playback: one-shot clips and looping sources, each with a volume (0..1) and a pitch
// (1 = as recorded), under a master volume. Values outside the ranges are clamped.
class AudioSystem {
public:
    using SourceId = int;
    static constexpr SourceId kNoSource = 0;

    virtual ~AudioSystem() = default;

    virtual void PlayOneShot(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) = 0;
    // Plays until stopped; kNoSource when it could not start.
    virtual SourceId PlayLoop(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;
    virtual void SetPitch(SourceId source, float pitch) = 0;
    virtual void Stop(SourceId source) = 0;
    virtual void StopAll() = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

}  // namespace mw
