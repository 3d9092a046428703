#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/tween/Tween.h"

namespace mw {

class Engine;
class GameObject;
class HoundSprite;
class RunnerRaceData;
class SpriteRenderer;

// One quadratic piece of a run's curve: fraction of the distance at its start, its control
// point and its end.
struct BezierSegment {
    float start = 0.0f;
    float control = 0.0f;
    float end = 0.0f;
};

// Drives one hound along the track from its entry in the drawn result: it waits out its start
// delay, runs to the line along its scenario so that it crosses exactly `time` seconds after
// the start signal, then runs on past the line at constant speed.
//
// Use: add to an object with a hound sprite (Build does both), call Setup with the box, the
// entry and the race length, then StartJump at the start signal. The race scene hears about
// the crossing through onCrossLine.
class TrackDog : public Component {
public:
    static constexpr float kUnitsPerMetre = Config::raceLengthScale;
    static constexpr float kRunOutFactor = 1.145f;
    static constexpr float kFastForwardDivisor = 4.0f;

    WeakRef<SpriteRenderer> spriteRenderer;
    std::vector<BezierSegment> pathsArray;
    int32_t barrier = 4;
    std::shared_ptr<RunnerRaceData> runnerRaceData;
    Tween tween;
    bool fastForwarded = false;
    int32_t raceLength = 0;  // metres
    // Called when the hound reaches the line, before its run-out: the race scene stops
    // following the field and counts the hound over the line.
    std::function<void(TrackDog&)> onCrossLine;

    // A hound object under parent (a root when null) with its sprite and this component.
    static TrackDog* Build(Engine& engine, GameObject* parent, std::string name);

    // Box number, entry and race length; shows the hound standing in its box in its colours
    // with its number.
    void Setup(int32_t box, std::shared_ptr<RunnerRaceData> entry, int32_t lengthMetres);
    // The hound's three colours into the material ("_Color1", "_Color2", "_Color3") and the
    // art.
    void ColorDog();

    void StartJump();
    void StartRun();
    void ContinueRun();
    // One run to the line at constant speed, nothing after (training).
    void StartConstantRun();
    // The rest of the race four times as fast.
    void FastForward();
    // Brings the end of the current run value seconds closer, unless that would put it before
    // the time already run.
    void ShortenTime(float value);

    float FinishX() const { return static_cast<float>(raceLength) * kUnitsPerMetre; }
    float RunOutX() const { return FinishX() * kRunOutFactor; }

    static std::vector<BezierSegment> ParseBezier(std::span<const float> pathArray);
    static float BezierEase(std::span<const BezierSegment> paths, float progress);
    // Against this hound's pathsArray; linear when it has none.
    float BezierEase(float progress) const;

    std::string JumpKey() const { return "jump" + std::to_string(barrier); }
    std::string RunnerKey() const { return "runner" + std::to_string(barrier); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool SpriteAlive() const;
    HoundSprite* Hound() const;
    void JumpFrom(float carry);
    void RunFrom(float carry, bool curved);
    void RunOutFrom(float carry);
    // Takes up a stage's new tween: fast forward carried over, then the part of this frame
    // that the previous stage did not use.
    void Begin(float carry);
    void Step(bool moves);
    // How much of the time that completed the current tween was left over past its end.
    float Overshoot() const;

    float lastProgress_ = 0.0f;
    float budget_ = -1.0f;  // while a carried-over advance runs: its length
};

}  // namespace mw
