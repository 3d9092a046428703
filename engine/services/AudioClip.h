#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// A sound in memory: mono 16-bit samples at a sample rate (44100 by default).
struct AudioClip {
    static constexpr int kDefaultRate = 44100;

    std::string name;
    int sampleRate = kDefaultRate;
    std::vector<int16_t> samples;

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    // The clip played pitch times faster (and higher): linear resampling. pitch is clamped to
    // [0.1, 10]; 1 returns a copy.
    AudioClip Resampled(float pitch) const;
};

}  // namespace mw
