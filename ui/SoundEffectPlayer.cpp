/*
 * Passes named clips to the output callbacks and records each in a short history, whether or not a
 * callback is set. The fixed-name methods go through Play, which also makes the clip current,
 * except PlayTick, which like PlaySound goes through PlayOneShot.
 */
#include "ui/SoundEffectPlayer.h"

namespace mw {

SoundEffectPlayer* SoundEffectPlayer::current = nullptr;

void SoundEffectPlayer::Awake() {
    // The player that woke last is the one in use.
    current = this;
}

void SoundEffectPlayer::OnDestroy() {
    // If a newer player has already taken over, destroying this one must not unregister it.
    if (current == this) {
        current = nullptr;
    }
}

void SoundEffectPlayer::Remember(std::string_view clip) {
    // A whole run plays sounds without end: only the newest few are kept.
    if (played_.size() >= kPlayedKept) {
        // Dropping the oldest first holds the list at kPlayedKept: the 33rd clip pushes out the
        // first.
        played_.erase(played_.begin());
    }
    played_.emplace_back(clip);
}

void SoundEffectPlayer::Play(std::string_view clip) {
    clip_ = std::string(clip);
    Remember(clip);
    if (output) {
        output(clip, false);
    }
}

void SoundEffectPlayer::PlayOneShot(std::string_view clip) {
    // clip_ stays as it is, since a one-shot does not replace the source's clip.
    Remember(clip);
    if (output) {
        output(clip, true);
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

void SoundEffectPlayer::PlayBigTap() {
    Play(kBigTap);
}

void SoundEffectPlayer::PlayTap() {
    Play(kTap);
}

void SoundEffectPlayer::PlayClank() {
    Play(kClank);
}

void SoundEffectPlayer::PlayCrafting() {
    Play(kCrafting);
}

void SoundEffectPlayer::PlayCraftingSuccess() {
    Play(kCraftingSuccess);
}

void SoundEffectPlayer::PlayCraftingEpicSuccess() {
    Play(kCraftingEpicSuccess);
}

void SoundEffectPlayer::PlayTrainingSuccess() {
    Play(kTrainingSuccess);
}

void SoundEffectPlayer::PlayTrainingFail() {
    Play(kTrainingFail);
}

void SoundEffectPlayer::PlayTrainingMiss() {
    Play(kTrainingMiss);
}

void SoundEffectPlayer::PlayScienceOpen() {
    Play(kScienceOpen);
}

void SoundEffectPlayer::PlayScienceMatch() {
    Play(kScienceMatch);
}

void SoundEffectPlayer::PlayScienceWrong() {
    Play(kScienceWrong);
}

void SoundEffectPlayer::PlayScienceWin() {
    Play(kScienceWin);
}

void SoundEffectPlayer::PlayTick() {
    PlayOneShot(kTick);
}

void SoundEffectPlayer::PlaySound(std::string_view clip) {
    PlayOneShot(clip);
}

void SoundEffectPlayer::PlayPitched(std::string_view clip, float pitch) {
    lastPitch_ = pitch;
    if (!pitchedOutput) {
        // PlayOneShot records the clip itself, so returning here avoids a double entry. lastPitch_
        // holds the requested pitch even though the clip sounds at its own.
        PlayOneShot(clip);
        return;
    }
    Remember(clip);
    pitchedOutput(clip, pitch);
}

}  // namespace mw
