/*
 * Builds sound effects as 16-bit clips, either from sums of decaying sines or from filtered,
 * seeded noise. Each public method fills a buffer of doubles at kRate, which may exceed 1 in size,
 * and hands it to ToClip, which scales the peak to that clip's gain. No state survives a call, so
 * equal parameters repeat the same samples.
 */
#include "engine/services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mw {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = AudioClip::kDefaultRate;

// Small deterministic noise source (xorshift32), independent of the standard library.
struct Noise {
    uint32_t state;
    // Xorshift can never leave state zero, so a zero seed is swapped for a nonzero constant.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 4294967295, so the quotient is above 0 and at most 2, and the
        // result lies in (-1, 1].
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

AudioClip ToClip(const char* name, const std::vector<double>& wave, double gain = 0.8) {
    double peak = 0;
    for (double v : wave)
        peak = std::max(peak, std::fabs(v));
    AudioClip clip{name, kRate, {}};
    clip.samples.reserve(wave.size());
    // A silent wave keeps scale 0 instead of dividing by zero. With gain 0.8 the loudest sample
    // becomes 26214.
    double scale = peak > 0 ? gain * 32767.0 / peak : 0;
    for (double v : wave)
        clip.samples.push_back(static_cast<int16_t>(std::lround(v * scale)));
    return clip;
}

size_t Count(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

// Attack then exponential decay, so no clip starts or ends with a click.
double Envelope(double t, double attack, double decay) {
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-t / decay);
}

void AddTone(std::vector<double>& wave, double start, double frequency, double length,
             double amplitude, double decay) {
    size_t from = Count(start);
    size_t n = Count(length);
    // The buffer only grows, so tones may overlap and be added in any order.
    if (wave.size() < from + n)
        wave.resize(from + n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // With Blip's decay of a third of the length, the exponential is still near 5% at the end,
        // so the last 10 ms are also ramped down to zero.
        double fadeOut = std::min(1.0, (length - t) / 0.01);
        wave[from + i] +=
            amplitude * Envelope(t, 0.004, decay) * fadeOut * std::sin(2 * kPi * frequency * t);
    }
}

}  // namespace

AudioClip SoundSynth::Blip(float frequency, float seconds) {
    std::vector<double> wave;
    AddTone(wave, 0, frequency, seconds, 1.0, seconds / 3);
    return ToClip("blip", wave, 0.6);
}

AudioClip SoundSynth::Click() {
    Noise noise(7);
    std::vector<double> wave(Count(0.012));
    double low = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        low += 0.5 * (noise.Next() - low);
        wave[i] = low * Envelope(t, 0.0005, 0.003);
    }
    return ToClip("click", wave, 0.5);
}

AudioClip SoundSynth::CoinChime() {
    std::vector<double> wave;
    AddTone(wave, 0.0, 1318.5, 0.35, 1.0, 0.12);
    AddTone(wave, 0.0, 2637.0, 0.2, 0.3, 0.05);
    AddTone(wave, 0.07, 1975.5, 0.45, 0.9, 0.16);
    return ToClip("coin", wave, 0.7);
}

AudioClip SoundSynth::StartingBell() {
    std::vector<double> wave;
    const double base = 440.0;
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.40, 0.25}, {8.93, 0.12}};
    // Higher partials die sooner: the decay is 0.75 s for ratio 1.0 but about 0.22 s for 8.93.
    for (const auto& p : partials)
        AddTone(wave, 0, base * p[0], 1.6, p[1], 0.6 / p[0] + 0.15);
    return ToClip("bell", wave, 0.8);
}

AudioClip SoundSynth::Crowd(float seconds, uint32_t seed) {
    Noise noise(seed);
    size_t n = Count(seconds);
    std::vector<double> wave(n);
    double a = 0, b = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Two one-pole low-pass stages give a murmur rather than hiss.
        a += 0.08 * (noise.Next() - a);
        b += 0.08 * (a - b);
        // Swells that complete whole cycles over the clip, so the loop point is seamless.
        double cycles = std::max(1.0, std::round(seconds / 1.3));
        // For 4 seconds, 4 / 1.3 rounds to 3 cycles; the swell moves between 0.4 and 1.0.
        double swell = 0.7 + 0.3 * std::sin(2 * kPi * cycles * t / seconds);
        wave[i] = b * swell;
    }
    // Cross-fade the last 50 ms into the start so the loop does not click.
    size_t fade = std::min(n / 2, Count(0.05));
    // At i = 0 the weight is all tail, so the first sample equals wave[n - fade], the natural
    // successor of the last kept sample, wave[n - fade - 1]. The resize below then drops the tail.
    for (size_t i = 0; i < fade; ++i) {
        double w = static_cast<double>(i) / fade;
        wave[i] = wave[i] * w + wave[n - fade + i] * (1 - w);
    }
    wave.resize(n - fade);
    return ToClip("crowd", wave, 0.5);
}

AudioClip SoundSynth::Whoosh(float seconds) {
    Noise noise(3);
    size_t n = Count(seconds);
    std::vector<double> wave(n);
    double low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double shape = std::sin(kPi * t / seconds);  // up and down
        // State-variable filter with its centre swept by the shape.
        double f = 2 * std::sin(kPi * (300 + 2500 * shape) / kRate);
        double high = noise.Next() - low - 0.6 * band;
        band += f * high;
        low += f * band;
        wave[i] = band * shape * shape;
    }
    return ToClip("whoosh", wave, 0.6);
}

AudioClip SoundSynth::Fanfare() {
    std::vector<double> wave;
    // These start at 0, 0.12 and 0.24 s, so the chord at 0.36 s keeps the beat while the third
    // note is still fading.
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i)
        AddTone(wave, 0.12 * i, notes[i], 0.2, 0.8, 0.15);
    for (double f : {523.25, 659.25, 783.99, 1046.5})
        AddTone(wave, 0.36, f, 0.9, 0.5, 0.45);
    return ToClip("fanfare", wave, 0.8);
}

}  // namespace mw
