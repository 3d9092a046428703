/*
 * Makes the betting sounds in code and keeps each finished clip in clips_, so a name is
 * synthesized once per BettingSounds object. Play first hands the name to the scene's effect
 * player, then plays the clip from Clip on the audio system if there is one and the setting allows
 * it.
 */
#include "betting/BettingSounds.h"

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "engine/services/AudioSystem.h"
#include "engine/services/SoundSynth.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

AudioClip Make(std::string_view name) {
    AudioClip clip;
    if (name == BettingSounds::kBetWon) {
        clip = SoundSynth::CoinChime();
    } else if (name == BettingSounds::kBetLost) {
        clip = SoundSynth::Blip(196.0f, 0.35f);
    } else if (name == BettingSounds::kRaceWin) {
        clip = SoundSynth::Fanfare();
    } else if (name == BettingSounds::kCrowdCheer) {
        clip = SoundSynth::Crowd(1.8f, 5).Resampled(1.4f);
    } else if (name == BettingSounds::kCrowdGroan) {
        clip = SoundSynth::Crowd(1.6f, 9).Resampled(0.6f);
    }
    // An unknown name is still set on the clip, but its samples stay empty, which is how Clip
    // recognises it.
    clip.name = std::string(name);
    return clip;
}

}  // namespace

const AudioClip* BettingSounds::Clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        AudioClip clip = Make(name);
        if (clip.samples.empty()) {
            return nullptr;
        }
        it = clips_.emplace(std::string(name), std::move(clip)).first;
    }
    // Map entries don't move when others are added, so the pointer holds for as long as this
    // object lives.
    return &it->second;
}

void BettingSounds::Play(std::string_view name) {
    if (SoundEffectPlayer* sfx = SoundEffectPlayer::current) {
        sfx->PlaySound(name);
    }
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->Services().audio) {
        return;
    }
    // With no settings object the sound plays.
    if (GameSettings* settings = GameSettings::current(); settings && !settings->gameSound) {
        return;
    }
    if (const AudioClip* clip = Clip(name)) {
        gm->Services().audio->PlayOneShot(*clip);
    }
}

void BettingSounds::PlayClose() {
    if (SoundEffectPlayer* sfx = SoundEffectPlayer::current) {
        sfx->PlayClose();
    }
}

}  // namespace mw
