/*
 * Turns sound requests into records: both play calls append to plays_, and a loop also gets an
 * entry in sources_, which later volume and pitch changes alter while its plays_ record stays as
 * first written; unknown ids are ignored.
 */
#include "engine/services/NullAudioSystem.h"

#include <algorithm>
#include <cmath>

namespace mw {

namespace {

float Unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// A pitch that is NaN or infinite becomes 1; otherwise 0 gives 0.1 and 50 gives 10.
float Pitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.1f, 10.0f) : 1.0f;
}

}  // namespace

void NullAudioSystem::PlayOneShot(const AudioClip& clip, float volume, float pitch) {
    plays_.push_back({clip.name, Unit(volume), Pitch(pitch), false});
}

AudioSystem::SourceId NullAudioSystem::PlayLoop(const AudioClip& clip, float volume, float pitch) {
    plays_.push_back({clip.name, Unit(volume), Pitch(pitch), true});
    SourceId id = next_++;
    sources_[id] = {clip.name, Unit(volume), Pitch(pitch)};
    return id;
}

void NullAudioSystem::SetVolume(SourceId source, float volume) {
    auto it = sources_.find(source);
    if (it != sources_.end())
        it->second.volume = Unit(volume);
}

void NullAudioSystem::SetPitch(SourceId source, float pitch) {
    auto it = sources_.find(source);
    if (it != sources_.end())
        it->second.pitch = Pitch(pitch);
}

void NullAudioSystem::SetMasterVolume(float volume) {
    master_ = Unit(volume);
}

}  // namespace mw
