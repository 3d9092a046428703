/*
 * Synthesises its clips at construction, stores them by name and plays them on the audio system
 * passed to each call. One-shots are started and forgotten; a source clip is started as a loop
 * whose handle and end time are kept, so that Update can stop it after one pass. Play takes the
 * time from now_, which Update alone sets, so both need the same advancing clock.
 */
#include "ui/SoundBank.h"

#include <cmath>
#include <vector>

#include "engine/services/AudioSystem.h"
#include "engine/services/SoundSynth.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Notes one after another, each a decaying sine with a touch of its octave.
AudioClip Notes(std::string name, const std::vector<double>& freqs, double noteSeconds,
                double decay) {
    AudioClip clip;
    clip.name = std::move(name);
    const int rate = clip.sampleRate;
    size_t per = static_cast<size_t>(noteSeconds * rate);
    clip.samples.reserve(per * freqs.size());
    for (double f : freqs) {
        for (size_t i = 0; i < per; ++i) {
            // Time restarts with each note, so each gets its own attack and decay.
            double t = static_cast<double>(i) / rate;
            // The level climbs from 0 to 1 over the first 1/400 s, which avoids a click, while the
            // exponential fades it: at decay 10 it is down to about 0.30 after 0.12 s.
            double env = std::exp(-t * decay) * std::min(1.0, t * 400);
            double v = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t);
            // The two sines together stay within 1.3, so dividing by it caps the peak at 0.6 of
            // the 16-bit range and the cast cannot overflow.
            clip.samples.push_back(static_cast<int16_t>(v * env * 0.6 * 32767 / 1.3));
        }
    }
    return clip;
}

// A falling or rising tone sweep with noise mixed in (thuds, digs, cave-ins).
AudioClip Sweep(std::string name, double from, double to, double seconds, double noise,
                uint32_t seed) {
    AudioClip clip;
    clip.name = std::move(name);
    const int rate = clip.sampleRate;
    size_t n = static_cast<size_t>(seconds * rate);
    // The noise is a xorshift sequence: the same seed gives the same clip each time. The seed must
    // not be 0, since xorshift never leaves 0.
    uint32_t s = seed;
    double phase = 0, lp = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double f = from + (to - from) * t / seconds;
        // Phase is summed sample by sample because the frequency changes; using sin(2 * pi * f *
        // t) instead would make a 200 to 800 sweep end at 1400.
        phase += 2 * kPi * f / rate;
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit range 0..4294967295 onto -1..1.
        double white = static_cast<double>(s) / 2147483647.5 - 1.0;
        // A low-pass filter: lp moves 15% of the way to each new value, which dulls the hiss. The
        // factor 3 below raises the weakened level again.
        lp += 0.15 * (white - lp);
        // Dividing by seconds fits the fade to the clip: at any length it ends near exp(-6), about
        // 0.0025.
        double env = std::exp(-t * 6 / seconds) * std::min(1.0, t * 300);
        double v = (1 - noise) * std::sin(phase) + noise * lp * 3;
        // The boosted noise can pass 1, so the sum is clamped before the cast to 16 bits.
        clip.samples.push_back(static_cast<int16_t>(std::clamp(v * env, -1.0, 1.0) * 0.7 * 32767));
    }
    return clip;
}

// Replaces the synth's own clip name, because the bank files clips under clip.name.
AudioClip Named(AudioClip clip, std::string_view name) {
    clip.name = std::string(name);
    return clip;
}

}  // namespace

SoundBank::SoundBank() {
    using P = SoundEffectPlayer;
    // The key is copied from clip.name before the assignment moves the clip; a second clip of the
    // same name would replace the first.
    auto add = [this](AudioClip clip) { clips_[clip.name] = std::move(clip); };
    add(Named(SoundSynth::Blip(660, 0.12f), P::kBigTap));
    add(Named(SoundSynth::Blip(1046, 0.06f), P::kTap));
    add(Named(SoundSynth::Whoosh(0.25f), P::kClose));
    add(Sweep(std::string(P::kClank), 900, 300, 0.25, 0.5, 7));
    add(Sweep(std::string(P::kCrafting), 200, 800, 0.6, 0.4, 11));
    // Arguments are the frequencies in Hz, seconds per note and decay: three notes of 0.12 s make
    // a 0.36 s clip.
    add(Notes(std::string(P::kCraftingSuccess), {523, 659, 784}, 0.12, 10));
    add(Named(SoundSynth::Fanfare(), P::kCraftingEpicSuccess));
    add(Notes(std::string(P::kAchievementSuccess), {659, 784, 1046, 1318}, 0.1, 9));
    add(Notes(std::string(P::kAchievementFail), {392, 330, 262}, 0.16, 8));
    add(Notes(std::string(P::kTrainingFail), {311, 233}, 0.2, 7));
    add(Notes(std::string(P::kTrainingSuccess), {784, 1046}, 0.12, 10));
    add(Sweep(std::string(P::kTrainingMiss), 300, 180, 0.15, 0.2, 3));
    add(Notes(std::string(P::kSuccessDing), {1318}, 0.18, 14));
    add(Sweep(std::string(P::kScienceOpen), 400, 1200, 0.4, 0.1, 5));
    add(Notes(std::string(P::kScienceMatch), {880, 1318}, 0.08, 14));
    add(Sweep(std::string(P::kScienceWrong), 220, 160, 0.3, 0.3, 9));
    add(Notes(std::string(P::kScienceWin), {523, 659, 784, 1046, 784, 1046}, 0.1, 8));
    add(Named(SoundSynth::Click(), P::kTick));
    add(Notes(std::string(P::kDigSuccess), {988, 1318, 1760}, 0.09, 12));
    add(Sweep(std::string(P::kCaveIn), 160, 40, 1.2, 0.85, 13));
    add(Sweep(std::string(P::kShortCaveIn), 180, 60, 0.5, 0.8, 17));
    add(Sweep(std::string(P::kMiningDig), 500, 200, 0.12, 0.7, 19));
    add(Notes(std::string(P::kFriendDing), {1318, 1760}, 0.14, 9));
    add(Named(SoundSynth::Blip(880, 0.05f), P::kButtonPress));
    add(Named(SoundSynth::Blip(1175, 0.07f), P::kToggleOn));
    add(Named(SoundSynth::Click(), P::kPickUp));
    // Giving food and toys to a hound: crunches for food, bright notes for toys.
    add(Sweep("feedKibble", 700, 350, 0.18, 0.6, 21));
    add(Sweep("feedChow", 500, 250, 0.22, 0.7, 23));
    add(Notes("feedTreat", {880, 1175}, 0.08, 12));
    add(Notes("playLead", {523, 659}, 0.1, 9));
    add(Notes("playBall", {659, 988}, 0.09, 10));
    add(Notes("playFrisbee", {784, 1046, 1318}, 0.08, 10));
    add(Notes("playQuillon", {1046, 1318, 1568, 2093}, 0.07, 11));
}

const AudioClip* SoundBank::Clip(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void SoundBank::Play(AudioSystem& audio, std::string_view name, bool oneShot, float pitch) {
    const AudioClip* clip = Clip(name);
    if (!clip) {
        return;
    }
    if (oneShot) {
        audio.PlayOneShot(*clip, 1.0f, pitch);
        return;
    }
    // The source plays one clip at a time: a loop stopped when the clip has played out.
    if (source_ != AudioSystem::kNoSource) {
        audio.Stop(source_);
    }
    source_ = audio.PlayLoop(*clip);
    // With now_ at 10.0 and a 0.36 s clip, the first Update at 10.36 or later stops the loop.
    sourceEnds_ = now_ + clip->Seconds();
}

void SoundBank::Update(AudioSystem& audio, double now) {
    now_ = now;
    if (source_ != AudioSystem::kNoSource && now >= sourceEnds_) {
        audio.Stop(source_);
        // Forgetting the handle keeps a later Play or Update from stopping it a second time.
        source_ = AudioSystem::kNoSource;
    }
}

}  // namespace mw
