#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/tween/Tween.h"
#include "json/JSONObject.h"

namespace mw {

class CanvasGroup;
class GameObject;
class RaceScreen;
class RingArc;
class RunnerData;
class Text;
class TrainingSparkle;

// The training game over the race screen: a marker circles a ring once a lap, and a tap while
// it is inside the green arc (the hit area, from 12 o'clock clockwise) is a hit. Hits fill the
// pass/fail bar; misses, empty laps and a drain every half second empty it. A full bar is a
// won game, reported to the server, which alone decides what it gives; an empty bar sends
// nothing. Behind it the hound runs alone on the empty track, faster with each hit.
//
// Taps are judged on the frame clock: the lap's progress as the last frame left it.
class TrainingMiniGame : public Component {
public:
    static constexpr std::string_view kHitColour = "72a648";
    static constexpr std::string_view kMissColour = "cb202c";
    // Seconds a boost takes off the hound's run (or puts back).
    static constexpr float kBoost = 20.0f;
    static constexpr int32_t kMostBoosts = 4;

    static TrainingMiniGame* current;
    static GameObject* go;

    // --- scene content
    WeakRef<GameObject> ringRoot;  // the ring, hit area and marker, scaled together
    WeakRef<RingArc> ring;         // the part of the circle outside the hit area
    WeakRef<RingArc> hitRing;
    WeakRef<GameObject> marker;
    WeakRef<GameObject> passFailBar;
    WeakRef<GameObject> bell;
    WeakRef<GameObject> header;
    WeakRef<Text> headerText;
    WeakRef<GameObject> howToInfo;
    WeakRef<CanvasGroup> successPrompt;
    WeakRef<CanvasGroup> failPrompt;
    WeakRef<TrainingSparkle> sparkle;
    WeakRef<Text> successTrainingTime;

    // --- the game
    float markerSpeed = 0.1f;  // degrees per second
    float resistance = 0.0f;
    float resistanceLoss = 0.0f;  // drained every half second
    float successValue = 0.0f;
    float successiveHitsMultiplier = 0.0f;
    float passAmount = 0.0f;  // the bar, 0..100
    int32_t successiveHits = 0;
    float hitAreaSize = 0.0f;  // degrees
    float hitAreaSizeInitial = 0.0f;
    int32_t hitThisTime = -1;  // this lap: 0 no tap yet, 1 hit, -1 missed (or before the first)
    int32_t state = 0;         // 0 waiting for the first tap, 1 running, 2 stopped
    int32_t speedChangeCounter = 0;
    float ringSize = 0.0f;  // radius of the marker's circle
    Tween ringTween;
    Tween resistanceTween;
    std::string hashCheck;
    std::shared_ptr<RunnerData> runner;
    int32_t trainingType = 0;  // 0 strength, 1 endurance

    // Opens the game on a started training: the hound, the server's check and the difficulty
    // (100 less the hound's trainability; higher is harder).
    void Init(std::shared_ptr<RunnerData> hound, std::string check, int32_t difficulty);
    // One tap (from TrainingTap).
    void TapAnywhere();
    // The prompts' button: back to the race programme, the kennels and the hound's detail.
    void RestartTraining();
    void Close();

    void SetDifficulty(int32_t d);
    // The hit area drawn as the window a tap is judged by.
    void UpdateHitArea();
    void StartRingAnimation();
    void SpinMarker();
    void StartResist();
    void UpdatePassFailBar();
    void StopTraining();
    void TrainingReturn(const JSONObject& j);

    // The layout has given the ring its size: the marker's circle and the marker follow.
    void RingResized();
    // The lap's progress, 0 at 3 o'clock, 0.75 at 12 o'clock.
    float LapProgress() const;
    // Where the hit window ends in lap progress.
    float WindowEnd() const { return 0.75f + hitAreaSize / 360.0f; }
    bool Showing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hit();
    void Miss();
    void PlaceMarker(float value);
    void ShowBar(bool shown);
    void Boost(float seconds);
    void PulseHitRing(float amplitude);
    void ShakeBell();
    void FadeIn(const WeakRef<CanvasGroup>& prompt, std::string_view name);
    void SendWin();
    static RaceScreen* Race();
};

}  // namespace mw
