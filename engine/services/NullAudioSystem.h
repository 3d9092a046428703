/*
 * Holds two records of the requested sounds: a list of play calls that only grows, and a map of
 * the loops still running, keyed by id. Stop and StopAll touch only the map, so a test can check
 * both what was started and what remains. The recorded volumes leave out the master volume.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/AudioSystem.h"

namespace mw {

// Plays nothing; records what was asked, for tests and headless runs.
class NullAudioSystem : public AudioSystem {
public:
    struct Play {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    struct Source {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
    };

    void PlayOneShot(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) override;
    SourceId PlayLoop(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) override;
    void SetVolume(SourceId source, float volume) override;
    void SetPitch(SourceId source, float pitch) override;
    void Stop(SourceId source) override { sources_.erase(source); }
    void StopAll() override { sources_.clear(); }
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }

    const std::vector<Play>& Plays() const { return plays_; }
    // Looping sources still playing.
    const std::map<SourceId, Source>& Sources() const { return sources_; }

private:
    std::vector<Play> plays_;
    std::map<SourceId, Source> sources_;
    // Counts up and is not reset by StopAll, so an old id does not reach a newer loop.
    SourceId next_ = 1;
    float master_ = 1.0f;
};

}  // namespace mw
