/*
 * Converts mono 16-bit clips to the format of the opened device and plays each on its own mixer
 * channel. PlayOneShot, PlayLoop and SetPitch all go through Start, which sweeps finished voices,
 * builds the chunk, starts it and files it in voices_ by channel. That map owns the samples the
 * mixer reads, so a channel must have finished or been halted before its entry goes. Loops are
 * reached later through their source id, which ChannelOf turns into the current channel.
 */
#include "engine/services/MixerAudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

#ifdef __EMSCRIPTEN__
// web/marrowind_library.js: links the JavaScript helpers SDL's browser audio calls.
extern "C" void mw_audio_helpers();
#endif

namespace mw {

namespace {

// NaN and infinity become 0, since std::clamp would let NaN through.
float Unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// The mixer chunk with the converted sample buffer it points into.
struct MixerAudioSystem::Chunk {
    Mix_Chunk chunk{};
    std::vector<Uint8> buffer;
};

// Defined here because Chunk is only declared in the header, and deleting it needs the full type.
void MixerAudioSystem::ChunkDeleter::operator()(Chunk* chunk) const {
    delete chunk;
}

MixerAudioSystem::MixerAudioSystem() {
#ifdef __EMSCRIPTEN__
    // A browser keeps audio suspended until the player's first tap or key, when SDL resumes it.
    mw_audio_helpers();
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(AudioClip::kDefaultRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may open with another rate or channel count than asked for, so Build converts to
    // what was really granted.
    Mix_QuerySpec(&frequency_, &format_, &deviceChannels_);
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudioSystem::~MixerAudioSystem() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    voices_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioSystem::ChunkPtr MixerAudioSystem::Build(const AudioClip& clip, float pitch) const {
    AudioClip source = clip.Resampled(pitch);
    if (source.samples.empty() || source.sampleRate <= 0)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, source.sampleRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        return nullptr;
    }
    ChunkPtr chunk(new Chunk);
    size_t bytes = source.samples.size() * sizeof(int16_t);
    // SDL_ConvertAudio works in place, so the buffer must hold the largest intermediate size: 1000
    // samples are 2000 bytes, and a len_mult of 2 makes it 4000.
    chunk->buffer.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(chunk->buffer.data(), source.samples.data(), bytes);
    cvt.buf = chunk->buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return nullptr;
    chunk->buffer.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
    // Zero marks the samples as not owned by the mixer; buffer frees them.
    chunk->chunk.allocated = 0;
    chunk->chunk.abuf = chunk->buffer.data();
    chunk->chunk.alen = static_cast<Uint32>(chunk->buffer.size());
    chunk->chunk.volume = MIX_MAX_VOLUME;
    return chunk;
}

void MixerAudioSystem::Sweep() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Mix_Playing(it->first) == 0)
            it = voices_.erase(it);
        else
            ++it;
    }
}

void MixerAudioSystem::ApplyVolume(int channel) {
    auto it = voices_.find(channel);
    if (it == voices_.end())
        return;
    // With volume 0.5 and master 0.5 the channel gets 32 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(it->second.volume * master_ * MIX_MAX_VOLUME)));
}

int MixerAudioSystem::Start(Voice voice, bool loop) {
    if (!open_)
        return -1;
    Sweep();
    voice.chunk = Build(voice.clip, voice.pitch);
    if (!voice.chunk)
        return -1;
    int channel = Mix_PlayChannel(-1, &voice.chunk->chunk, loop ? -1 : 0);
    if (channel < 0)
        return -1;  // every channel busy: the sound is dropped
    // A channel can finish after Sweep and be picked again; its old entry must go, because emplace
    // would keep it and the new chunk would be lost while it plays.
    voices_.erase(channel);
    voices_.emplace(channel, std::move(voice));
    ApplyVolume(channel);
    return channel;
}

void MixerAudioSystem::PlayOneShot(const AudioClip& clip, float volume, float pitch) {
    Voice voice;
    voice.volume = Unit(volume);
    voice.pitch = pitch;
    // One-shots need only the chunk; the clip copy is dropped once built.
    voice.clip = clip;
    int channel = Start(std::move(voice), false);
    if (channel >= 0)
        voices_[channel].clip = AudioClip{};
}

AudioSystem::SourceId MixerAudioSystem::PlayLoop(const AudioClip& clip, float volume, float pitch) {
    Voice voice;
    voice.clip = clip;
    voice.volume = Unit(volume);
    voice.pitch = pitch;
    voice.source = nextSource_;
    if (Start(std::move(voice), true) < 0)
        return kNoSource;
    // The id is used up only when the loop starts, so a failed start leaves nextSource_ unchanged.
    return nextSource_++;
}

int MixerAudioSystem::ChannelOf(SourceId source) const {
    if (source == kNoSource)
        return -1;
    for (const auto& [channel, voice] : voices_) {
        if (voice.source == source)
            return channel;
    }
    return -1;
}

void MixerAudioSystem::SetVolume(SourceId source, float volume) {
    int channel = ChannelOf(source);
    if (channel < 0)
        return;
    voices_[channel].volume = Unit(volume);
    ApplyVolume(channel);
}

void MixerAudioSystem::SetPitch(SourceId source, float pitch) {
    int channel = ChannelOf(source);
    if (channel < 0)
        return;
    // The voice is moved out first, keeping its clip, volume and source id alive across the erase;
    // the loop then restarts from its beginning, perhaps on another channel, under the same id. If
    // Start fails, the loop is gone and its id finds nothing.
    Voice voice = std::move(voices_[channel]);
    Mix_HaltChannel(channel);
    voices_.erase(channel);
    voice.pitch = pitch;
    Start(std::move(voice), true);
}

void MixerAudioSystem::Stop(SourceId source) {
    int channel = ChannelOf(source);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    voices_.erase(channel);
}

void MixerAudioSystem::StopAll() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    voices_.clear();
}

void MixerAudioSystem::SetMasterVolume(float volume) {
    master_ = Unit(volume);
    for (const auto& [channel, voice] : voices_)
        ApplyVolume(channel);
}

int MixerAudioSystem::Playing() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace mw
