#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/RaceScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/tween/Tween.h"
#include "json/JSONObject.h"

namespace mw {

class Camera;
class CanvasGroup;
class GameObject;
class MainRaceInfo;
class ParticleEmitter;
class RaceBackground;
class RaceData;
class RaceProgramme;
class RaceTransition;
class RainEffect;
class RunnerData;
class Text;
class Ticker;
class TrackDog;
class TrainingRace;
class UIImage;

// The race scene: the game's main screen and its loop while the player is signed in. It
// fetches the programme, sets the next race up (hounds in the boxes, scenery, information and
// countdown), fetches the result seed four seconds before the start, runs the race with the
// camera on the leader, hands the finished race on and moves to the next race, endlessly.
//
// The scene builder (RaceSceneBuilder) makes the objects and fills in the references below;
// every reference is optional so that tests can build only what they look at. The programme
// client (RaceProgramme), the screen transition (RaceTransition) and the training run
// (TrainingRace) are classes of their own behind the operations below.
class RaceScene : public Component, public RaceScreen {
public:
    static constexpr float kCamHalfHeight = 817.0f;
    static constexpr float kGroundTile = 4096.0f;
    static constexpr float kUnitsPerMetre = 180.0f;
    // The result seed is asked for this long before the start.
    static constexpr float kResultLead = 4.0f;
    static constexpr float kNoRaceRetry = 8.0f;
    static constexpr float kNextRacePause = 2.0f;
    static constexpr int32_t kFastForwardItem = 13;
    // The tween of the start countdown and of the waits for the programme and the next race.
    static constexpr std::string_view kCountdownKey = "RaceCountdown";
    // The interface overlay's height in canvas units (its canvas matches the screen's height),
    // and the widest the countdown panel is.
    static constexpr float kOverlayHeight = 1080.0f;
    static constexpr float kCountdownWidth = 620.0f;

    static RaceScene* instance;
    // Asks the scene to open a panel when it starts; the only value is "Kennel".
    static std::string OpenWindowOnStart;

    // --- the scene's objects
    WeakRef<Text> cashText;
    WeakRef<Text> tokensText;
    WeakRef<UIImage> coinShine;
    WeakRef<GameObject> screenTransition;  // full-screen mask, its alpha is the mask value
    WeakRef<Camera> cam;
    WeakRef<GameObject> ground;
    WeakRef<GameObject> sceneryContainer;
    WeakRef<GameObject> finishLine;
    WeakRef<GameObject> startingBarrier;
    WeakRef<GameObject> runnersRoot;  // parent of the hound objects (null: roots)
    WeakRef<Text> raceInfoText;
    WeakRef<Text> countdownText;
    WeakRef<GameObject> countdownDisplay;  // shown and hidden with the countdown (its panel)
    WeakRef<Text> boxListText;
    WeakRef<Text> playerNameText;
    WeakRef<Text> rankText;
    WeakRef<GameObject> navigationBar;
    WeakRef<CanvasGroup> interfaceOverlay;
    WeakRef<CanvasGroup> mainInterface;
    WeakRef<GameObject> fastForwardButton;
    WeakRef<GameObject> fastForwardImage;  // lit once the item is used in a race
    WeakRef<GameObject> wheelButton;
    WeakRef<ParticleEmitter> rankUpParticles;
    WeakRef<RainEffect> rain;
    WeakRef<Ticker> ticker;
    WeakRef<MainRaceInfo> mainRaceInfo;
    std::unique_ptr<RaceBackground> background;

    // --- state
    std::shared_ptr<RaceData> race;
    std::shared_ptr<RaceData> transitionRace;
    float timeToRace = 0.0f;
    std::array<WeakRef<TrackDog>, 8> runners{};  // slot = box - 1
    int runnersOverLine = 0;
    bool tracking = false;
    bool fastForwarded = false;
    Tween countdownTween;
    Tween getRaceWinTween;
    Tween getNextRaceTween;
    float camHeight = 2 * kCamHalfHeight;
    float camWidth = 2 * kCamHalfHeight * 16.0f / 9.0f;

    RaceScene();
    ~RaceScene() override;

    // --- operations
    void GetRaces();
    void GotRaces(const JSONObject& result);
    void SetupRace();
    void AddDogs();
    void RaceStartCountdown(float seconds);
    void StartRace();
    void GetRaceWin();
    void GotRaceWin(const JSONObject& result);
    void CrossFinishLine();
    void GetNextRace() override;
    void TransitionFromRace();
    void TransitionToRace();
    void ShowTimeRemote();
    // The reply of "getKennels.php" at the scene's start: fills the player, then the kennels
    // screen's own silent population.
    void KennelsLoaded(const JSONObject& result);
    void FastForward();
    void ShowNextRank(bool rankedUp) override;
    void CheckAdStatus();
    void ShowPlayerName();

    void SetupTrainingRace(const std::shared_ptr<RunnerData>& hound) override;
    void StartTrainingRace() override;
    void BoostDogRun(float value) override;
    void FinishTraining() override;
    void CloseTraining() override;
    // The main interface and the interface overlay, at once and fully opaque when shown.
    void ShowRaceInterface(bool shown) override;
    // A training run is set up and not closed yet.
    bool InTraining() const;

    // Recomputes the camera size; unless tracking, the camera goes back to the start.
    void Resized();
    // Clears the scenery and the game manager's current race.
    void Close();
    // Shows the rectangle whose lower-left corner is (x, y); a negative x is ignored.
    void PlaceCamera(float x, float y);
    // The lower-left corner of the view.
    float CameraX() const;
    // The box list's text for the current race.
    std::string BoxListText() const;

    // Hides every child of the scene's object and every root object of the scene without a
    // camera, then shows keepActive and its parent again.
    void HideRaceElements(GameObject* keepActive) override;
    void SetTransitionEnabled(bool enabled) override;
    bool TransitionEnabled() const;
    // The coin shine: shown opaque, faded out linearly over 1.5 s ("CoinShine"), then hidden.
    void ShineCoin();
    // The navigation bar's cash and tokens texts; the boxes around them grow with the amount.
    void ShowCash(int64_t cash, bool shine) override;
    void ShowTokens(int64_t tokens) override;
    void AdvanceTimers(float seconds) override;
    // The pause before the next programme race stops without firing; the race shows again
    // through the transition with a five-second countdown.
    void Replay(std::shared_ptr<RaceData> replayed) override;
    // A player's race: shown next through the transition, as a replay is.
    void RunRace(std::shared_ptr<RaceData> playerRace) override { Replay(std::move(playerRace)); }
    // A normal race's sunny ambience at full or no volume; a wet race's rain muted or not.
    void ApplyBackgroundSound(bool on) override;

    // The object the scene's timers are keyed on.
    uint64_t TimerOwner() const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class RaceProgramme;
    friend class RaceTransition;
    friend class TrainingRace;

    void StopTimers(bool alsoNextRace);
    void DestroyRunners();
    void ResetGround();
    void SetWeather();
    void ShowCountdown(bool shown);
    void ShowAmount(Text* text, int64_t amount);
    // A narrow window keeps the countdown panel inside.
    void FitCountdown(float overlayWidth);

    WeakRef<GameObject> timers_;
    bool kennelsOpenedOnStart_ = false;
    int ambienceSource_ = 0;
    int lastScreenW_ = 0, lastScreenH_ = 0;
    std::unique_ptr<RaceProgramme> programme_;
    std::unique_ptr<RaceTransition> transition_;
    std::unique_ptr<TrainingRace> training_;
};

}  // namespace mw
