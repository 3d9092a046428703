#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/services/AudioClip.h"

namespace mw {

class AudioSystem;

// The generated clips of every sound effect by name, and their playback on an audio system:
// a clip made the source's clip stops the one playing before; one-shots play over it. The
// audio system's master volume applies to all.
class SoundBank {
public:
    SoundBank();

    // Null for a name without a clip.
    const AudioClip* Clip(std::string_view name) const;
    size_t Size() const { return clips_.size(); }

    // What SoundEffectPlayer::output calls.
    void Play(AudioSystem& audio, std::string_view clip, bool oneShot, float pitch = 1.0f);
    // Stops the source clip once it has played out (call once a frame).
    void Update(AudioSystem& audio, double now);

private:
    std::map<std::string, AudioClip, std::less<>> clips_;
    int source_ = 0;
    double sourceEnds_ = 0;
    double now_ = 0;
};

}  // namespace mw
