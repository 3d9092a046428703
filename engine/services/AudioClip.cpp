/*
 * Resamples a clip by stepping through its samples pitch at a time and mixing the two neighbours
 * of each position, at an unchanged sample rate.
 */
#include "engine/services/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace mw {

AudioClip AudioClip::Resampled(float pitch) const {
    // NaN would pass through the clamp and spoil the sample count; infinity is treated as 1 as
    // well, not as 10.
    if (!std::isfinite(pitch))
        pitch = 1.0f;
    pitch = std::clamp(pitch, 0.1f, 10.0f);
    if (pitch == 1.0f || samples.size() < 2)
        return *this;
    AudioClip out{name, sampleRate, {}};
    // Five samples at pitch 2 give 4 / 2 + 1 = 3, read at positions 0, 2 and 4.
    auto count = static_cast<size_t>(static_cast<double>(samples.size() - 1) / pitch) + 1;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        double at = static_cast<double>(i) * pitch;
        auto index = static_cast<size_t>(at);
        // The last sample has no right neighbour to mix with.
        if (index >= samples.size() - 1) {
            out.samples[i] = samples.back();
            continue;
        }
        double frac = at - static_cast<double>(index);
        double value = samples[index] * (1.0 - frac) + samples[index + 1] * frac;
        out.samples[i] = static_cast<int16_t>(std::lround(value));
    }
    return out;
}

}  // namespace mw
