#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameServices.h"
#include "core/RequestForm.h"
#include "core/RequestPipeline.h"
#include "engine/core/Component.h"
#include "json/JSONObject.h"

namespace mw {

class RaceHooks;

class GameSettings;
class Navigation;
class Trackable;
class Player;
class RaceData;
class SoundBank;

// The one object that lives for the whole run: owns the player and the device settings and is
// the single road to the game server (RequestAPI, carried by its RequestPipeline).
class GameManager : public Component {
public:
    using SuccessCallback = RequestPipeline::SuccessCallback;
    using FailureCallback = RequestPipeline::FailureCallback;

    // The living game manager, or null.
    static GameManager* instance;

    std::unique_ptr<Player> player;
    std::unique_ptr<GameSettings> gameSettings;
    std::shared_ptr<RaceData> currentRace;
    // Wall-clock seconds since start-up when the app last went to the background or lost focus.
    float timePaused = 0.0f;

    explicit GameManager(GameServices services);
    ~GameManager() override;

    // Sends one request and returns at once. A relative script name gets the app base address
    // in front; every address gets the envelope. modal holds the loading overlay up until the
    // reply; retry offers the retry box when the request fails.
    void RequestAPI(std::string requestURL, SuccessCallback success, FailureCallback failure = {},
                    bool modal = false, std::optional<RequestForm> formData = std::nullopt,
                    bool retry = false);
    // The same for a screen or component: its callbacks are dropped once owner is destroyed,
    // so they may use it directly.
    void RequestAPI(const Trackable& owner, std::string requestURL, SuccessCallback success,
                    FailureCallback failure = {}, bool modal = false,
                    std::optional<RequestForm> formData = std::nullopt, bool retry = false);
    RequestPipeline& Requests() { return *requests_; }

    // "ViewRunner 12": a link's kind and id; nothing unless it has exactly two parts with a
    // decimal id.
    struct Link {
        std::string kind;
        int64_t id = 0;
    };
    static std::optional<Link> ParseLink(std::string_view link);
    void HandleGenericLinks(std::string_view link);

    void UpdatePlayerCash(bool makeShine);
    void UpdatePlayerTokens(bool makeShine);
    // The race screen's rank-up celebration, after a winning slip, results or a wheel prize.
    void ShowNextRank(bool rankedUp);
    void UpdateBonusTime();
    void UpdateTimers(float timePassed);
    static void CloseAllPopups();

    void RateGameRequest();
    void PleaseRate();
    void PleaseGiveFeedback();
    void RateNow();

    static void ThrowError(std::string_view message);
    void LoginSuccess(const JSONObject& result);
    void LoginTestUser();

    // The platform's background and focus notifications. Coming back moves the timers on by
    // the real time away that no frame ran for, once however the two kinds interleave.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool hasFocus);

    // Plays a sound effect's clip on the audio system (oneShot: over what plays).
    void PlaySound(std::string_view clip, bool oneShot, float pitch = 1.0f);

    // The road to the other screens and the shared services: the running game manager's
    // composition, or the logging stand-in when there is none.
    static Navigation& Nav();
    // The running game manager's player, or null.
    static Player* ThePlayer();

    size_t RequestsInFlight() const { return requests_->InFlight(); }
    const GameServices& Services() const { return services_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GoAway();
    // The seconds the timers were moved on by.
    float ComeBack();

    GameServices services_;
    std::shared_ptr<Navigation> navigation_;
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<RequestPipeline> requests_;
    std::shared_ptr<RaceHooks> previousRaceHooks_;  // put back when the manager goes
    bool duplicate_ = false;
    bool away_ = false;
    double awayWall_ = 0.0;    // wall clock when the absence began
    double awayFrames_ = 0.0;  // frame clock then
};

}  // namespace mw
