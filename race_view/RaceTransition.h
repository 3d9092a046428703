#pragma once

#include <memory>

namespace mw {

class RaceData;
class RaceScene;

// The race scene's black screen transition: fades the interface out and the mask in, sets the
// next race up under it (closing the panels over the old one), then opens again.
class RaceTransition {
public:
    explicit RaceTransition(RaceScene& scene) : scene_(scene) {}

    // Covers the screen and moves on to the scene's transitionRace.
    void TransitionFromRace();
    void TransitionToRace();
    // Uncovers the screen and fades the interface in.
    void OpenTransition();
    void Replay(std::shared_ptr<RaceData> replayed);

    void SetMask(float value);
    void SetTransitionEnabled(bool enabled);
    bool TransitionEnabled() const;

private:
    void FadeInterface(bool in);

    RaceScene& scene_;
};

}  // namespace mw
