#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/services/AudioSystem.h"

namespace mw {

// Playback through SDL2_mixer: every sound gets a mixer channel; pitch is done by resampling
// the clip before it is handed over. When no audio device opens, it stays silent (Usable()
// false) and every call does nothing.
class MixerAudioSystem : public AudioSystem {
public:
    static constexpr int kChannels = 32;

    MixerAudioSystem();
    ~MixerAudioSystem() override;
    MixerAudioSystem(const MixerAudioSystem&) = delete;
    MixerAudioSystem& operator=(const MixerAudioSystem&) = delete;

    bool Usable() const { return open_; }

    void PlayOneShot(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) override;
    SourceId PlayLoop(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) override;
    void SetVolume(SourceId source, float volume) override;
    void SetPitch(SourceId source, float pitch) override;
    void Stop(SourceId source) override;
    void StopAll() override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }

    // Channels currently sounding.
    int Playing() const;

private:
    struct Chunk;
    struct ChunkDeleter {
        void operator()(Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Chunk, ChunkDeleter>;
    struct Voice {
        ChunkPtr chunk;
        AudioClip clip;  // kept for loops, which are rebuilt when their pitch changes
        float volume = 1.0f;
        float pitch = 1.0f;
        SourceId source = kNoSource;
    };

    ChunkPtr Build(const AudioClip& clip, float pitch) const;
    int Start(Voice voice, bool loop);
    void Sweep();
    void ApplyVolume(int channel);
    int ChannelOf(SourceId source) const;

    bool open_ = false;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int deviceChannels_ = 0;
    float master_ = 1.0f;
    std::map<int, Voice> voices_;  // by mixer channel
    SourceId nextSource_ = 1;
};

}  // namespace mw
