#pragma once

#include <memory>

namespace mw {

class RaceScene;
class RunnerData;

// A hound's training run on the race scene's track: one hound, no barrier or finish line, run
// at a constant pace that taps shorten, then back to the programme.
class TrainingRace {
public:
    explicit TrainingRace(RaceScene& scene) : scene_(scene) {}

    void Setup(const std::shared_ptr<RunnerData>& hound);
    void Start();
    void Boost(float value);
    void Finish();
    void Close();
    // Between Setup and Close.
    bool Active() const { return active_; }

private:
    void SetTrackPropsShown(bool shown);

    RaceScene& scene_;
    bool active_ = false;
};

}  // namespace mw
