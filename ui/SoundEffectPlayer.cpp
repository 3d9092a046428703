#include "ui/SoundEffectPlayer.h"

namespace mw {

SoundEffectPlayer* SoundEffectPlayer::current = nullptr;

void SoundEffectPlayer::Awake() {
    current = this;
}

void SoundEffectPlayer::OnDestroy() {
    if (current == this) {
        current = nullptr;
    }
}

void SoundEffectPlayer::Play(std::string_view clip) {
    clip_ = std::string(clip);
    played_.push_back(clip_);
    if (output) {
        output(clip, false);
    }
}

void SoundEffectPlayer::PlayClose() {
    Play(kClose);
}

void SoundEffectPlayer::PlayAchievementSuccess() {
    Play(kAchievementSuccess);
}

void SoundEffectPlayer::PlayAchievementFail() {
    Play(kAchievementFail);
}

}  // namespace mw
