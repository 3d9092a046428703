#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace mw {

// The scene's short interface sounds. Every Play... makes its clip the source's clip and
// plays it, cutting off what the source was playing; PlayTick and PlaySound play their clip
// as an extra one-shot over whatever plays.
class SoundEffectPlayer : public Component {
public:
    static constexpr std::string_view kClose = "close";
    static constexpr std::string_view kAchievementSuccess = "achievementSuccess";
    static constexpr std::string_view kAchievementFail = "achievementFail";
    static constexpr std::string_view kBigTap = "bigTap";
    static constexpr std::string_view kTap = "tap";
    static constexpr std::string_view kClank = "clank";
    static constexpr std::string_view kCrafting = "crafting";
    static constexpr std::string_view kCraftingSuccess = "craftingSuccess";
    static constexpr std::string_view kCraftingEpicSuccess = "craftingEpicSuccess";
    static constexpr std::string_view kTrainingFail = "trainingFail";
    static constexpr std::string_view kTrainingSuccess = "trainingSuccess";
    static constexpr std::string_view kTrainingMiss = "trainingMiss";
    static constexpr std::string_view kSuccessDing = "successDing";
    static constexpr std::string_view kScienceOpen = "scienceOpen";
    static constexpr std::string_view kScienceMatch = "scienceMatch";
    static constexpr std::string_view kScienceWrong = "scienceWrong";
    static constexpr std::string_view kScienceWin = "scienceWin";
    static constexpr std::string_view kTick = "tick";
    static constexpr std::string_view kDigSuccess = "digSuccess";
    static constexpr std::string_view kCaveIn = "caveIn";
    static constexpr std::string_view kShortCaveIn = "shortCaveIn";
    static constexpr std::string_view kMiningDig = "miningDig";
    static constexpr std::string_view kFriendDing = "friendDing";
    static constexpr std::string_view kButtonPress = "buttonPress";
    static constexpr std::string_view kToggleOn = "toggleOn";
    static constexpr std::string_view kPickUp = "pickUp";

    // The scene's player, or null.
    static SoundEffectPlayer* current;

    // Where the clips go: the audio system plays the named clip (oneShot: over what plays).
    // Unset, the player only keeps track of what it would play.
    std::function<void(std::string_view clip, bool oneShot)> output;
    // Where a one-shot at a pitch goes; unset, it goes to output at its own pitch.
    std::function<void(std::string_view clip, float pitch)> pitchedOutput;

    void PlayClose();
    void PlayAchievementSuccess();
    void PlayAchievementFail();
    void PlayBigTap();
    void PlayTap();
    void PlayClank();
    void PlayCrafting();
    void PlayCraftingSuccess();
    void PlayCraftingEpicSuccess();
    void PlayTrainingSuccess();
    void PlayTrainingFail();
    void PlayTrainingMiss();
    void PlayScienceOpen();
    void PlayScienceMatch();
    void PlayScienceWrong();
    void PlayScienceWin();
    // One-shot over what plays (the prize wheel's segments).
    void PlayTick();
    // Any clip as a one-shot over what plays (the backyard's digging, a widget's sound).
    void PlaySound(std::string_view clip);
    // A one-shot over what plays at a pitch (1: as made, 2: an octave up).
    void PlayPitched(std::string_view clip, float pitch);

    // How many of the clips played Played() keeps.
    static constexpr size_t kPlayedKept = 32;

    // The source's clip (the last one made current), and the newest clips played (at most
    // kPlayedKept), oldest first.
    const std::string& Clip() const { return clip_; }
    const std::vector<std::string>& Played() const { return played_; }
    // The pitch of the last PlayPitched.
    float LastPitch() const { return lastPitch_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(std::string_view clip);
    void PlayOneShot(std::string_view clip);
    void Remember(std::string_view clip);

    std::string clip_;
    std::vector<std::string> played_;
    float lastPitch_ = 1.0f;
};

}  // namespace mw
