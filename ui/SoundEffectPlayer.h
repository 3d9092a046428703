#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace mw {

// The scene's short interface sounds. Every Play... makes its clip the source's clip and
// plays it, cutting off what the source was playing.
class SoundEffectPlayer : public Component {
public:
    static constexpr std::string_view kClose = "close";
    static constexpr std::string_view kAchievementSuccess = "achievementSuccess";
    static constexpr std::string_view kAchievementFail = "achievementFail";

    // The scene's player, or null.
    static SoundEffectPlayer* current;

    // Where the clips go: the audio system plays the named clip (oneShot: over what plays).
    // Unset, the player only keeps track of what it would play.
    std::function<void(std::string_view clip, bool oneShot)> output;

    void PlayClose();
    void PlayAchievementSuccess();
    void PlayAchievementFail();

    // The source's clip (the last one made current), and every clip played, oldest first.
    const std::string& Clip() const { return clip_; }
    const std::vector<std::string>& Played() const { return played_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(std::string_view clip);

    std::string clip_;
    std::vector<std::string> played_;
};

}  // namespace mw
