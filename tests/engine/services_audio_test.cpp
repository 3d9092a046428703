/*
 * Checks the generated sound clips as plain sample data, then plays them through two audio
 * systems. NullAudioSystem records each request, so volumes and pitches can be compared directly.
 * MixerAudioSystem really plays, normally through SDL's dummy driver, so its tests can only count
 * the sounds still running and must allow for time passing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/services/MixerAudioSystem.h"
#include "engine/services/NullAudioSystem.h"
#include "engine/services/SoundSynth.h"

namespace mw {
namespace {

// Root mean square, a measure of loudness. The sum is a double because three squares of full-scale
// samples, about 1.07 billion each, would already overflow an int. An empty clip gives 0 and
// avoids a division by zero.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples)
        sum += static_cast<double>(s) * s;
    return clip.samples.empty() ? 0 : std::sqrt(sum / clip.samples.size());
}

TEST(SoundSynth, EveryEffectIsAudibleBoundedAndDeterministic) {
    const AudioClip clips[] = {SoundSynth::Blip(),      SoundSynth::Click(),
                               SoundSynth::CoinChime(), SoundSynth::StartingBell(),
                               SoundSynth::Crowd(2.0f), SoundSynth::Whoosh(),
                               SoundSynth::Fanfare()};
    for (const auto& clip : clips) {
        EXPECT_GT(clip.samples.size(), 100u) << clip.name;
        EXPECT_GT(Rms(clip), 500.0) << clip.name;
        // Clips start and end near silence so they never click.
        EXPECT_LT(std::abs(clip.samples.front()), 3000) << clip.name;
        // The crowd sound, which later tests play as a loop, is not required to end quietly.
        if (clip.name != "crowd") {
            EXPECT_LT(std::abs(clip.samples.back()), 3000) << clip.name;
        }
    }
    // The second argument selects the noise: the same number must repeat the samples exactly and
    // another number must change them.
    EXPECT_EQ(SoundSynth::Crowd(2.0f, 5).samples, SoundSynth::Crowd(2.0f, 5).samples);
    EXPECT_NE(SoundSynth::Crowd(2.0f, 5).samples, SoundSynth::Crowd(2.0f, 6).samples);
    EXPECT_NEAR(SoundSynth::StartingBell().Seconds(), 1.6, 0.01);
}

TEST(AudioClip, ResamplingChangesLengthByPitch) {
    AudioClip clip = SoundSynth::Blip(440.0f, 0.5f);
    EXPECT_NEAR(clip.Resampled(2.0f).Seconds(), clip.Seconds() / 2, 0.001);
    EXPECT_NEAR(clip.Resampled(0.5f).Seconds(), clip.Seconds() * 2, 0.001);
    EXPECT_EQ(clip.Resampled(1.0f).samples, clip.samples);
    // A pitch that is not a number leaves the length alone, as pitch 1 would. A pitch of 1000 is
    // held to 10, so the half second clip lasts 0.05 seconds.
    EXPECT_NEAR(clip.Resampled(NAN).Seconds(), clip.Seconds(), 0.001);
    EXPECT_NEAR(clip.Resampled(1000.0f).Seconds(), clip.Seconds() / 10, 0.001);
}

TEST(NullAudioSystem, RecordsPlaysSourcesAndClampsValues) {
    NullAudioSystem audio;
    audio.PlayOneShot(SoundSynth::Click(), 2.0f, 1.5f);
    auto loop = audio.PlayLoop(SoundSynth::Crowd(1.0f), 0.5f);
    audio.SetVolume(loop, -1.0f);
    audio.SetPitch(loop, 0.8f);
    audio.SetMasterVolume(0.25f);
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].clip, "click");
    // Volumes are held to the range 0 to 1: the 2.0 asked for is recorded as 1, and the later -1
    // on the loop becomes 0. Pitch 1.5 passes unchanged.
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.Plays()[0].pitch, 1.5f);
    EXPECT_TRUE(audio.Plays()[1].loop);
    ASSERT_EQ(audio.Sources().count(loop), 1u);
    EXPECT_FLOAT_EQ(audio.Sources().at(loop).volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.Sources().at(loop).pitch, 0.8f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.25f);
    audio.Stop(loop);
    EXPECT_TRUE(audio.Sources().empty());
}

// The mixer plays in real time on the audio thread, so a short one-shot may end between two
// checks on a loaded machine: what is counted is a one-shot a minute long, or loops.
AudioClip LastingAMinute(AudioClip clip) {
    clip.samples.resize(static_cast<size_t>(clip.sampleRate) * 60, 0);
    return clip;
}

TEST(MixerAudioSystem, PlaysThroughTheDummyDriver) {
    // The final 0 keeps a driver that the environment already names. The variable has to be set
    // before the mixer is constructed, or it comes too late to choose the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudioSystem audio;
    ASSERT_TRUE(audio.Usable());
    audio.PlayOneShot(LastingAMinute(SoundSynth::StartingBell()), 0.8f, 1.2f);
    auto loop = audio.PlayLoop(SoundSynth::Crowd(1.0f), 0.5f, 1.0f);
    ASSERT_NE(loop, AudioSystem::kNoSource);
    EXPECT_EQ(audio.Playing(), 2);
    audio.SetPitch(loop, 1.5f);  // rebuilt, still the same source
    audio.SetVolume(loop, 0.2f);
    audio.SetMasterVolume(0.5f);
    EXPECT_EQ(audio.Playing(), 2);
    audio.Stop(loop);
    EXPECT_EQ(audio.Playing(), 1);
    audio.StopAll();
    EXPECT_EQ(audio.Playing(), 0);

    // More sounds than channels: the extra ones are dropped, nothing breaks.
    for (int i = 0; i < MixerAudioSystem::kChannels; ++i) {
        EXPECT_NE(audio.PlayLoop(SoundSynth::Blip(), 0.1f), AudioSystem::kNoSource) << i;
    }
    // PlayOneShot's result is not looked at here; that these were dropped shows in Playing()
    // staying at kChannels.
    for (int i = 0; i < 8; ++i) {
        audio.PlayOneShot(SoundSynth::Blip(), 0.1f);
    }
    EXPECT_EQ(audio.PlayLoop(SoundSynth::Blip(), 0.1f), AudioSystem::kNoSource);
    EXPECT_EQ(audio.Playing(), MixerAudioSystem::kChannels);
    audio.StopAll();
    EXPECT_EQ(audio.Playing(), 0);

    // The driver takes the samples: a short one-shot ends by itself.
    audio.PlayOneShot(SoundSynth::Blip(), 0.1f);
    // Waits at most 3000 * 10 ms = 30 seconds, but leaves as soon as the sound has ended.
    for (int i = 0; i < 3000 && audio.Playing() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(audio.Playing(), 0);
}

}  // namespace
}  // namespace mw
