/*
 * Runs the client from start-up to shutdown. Awake claims the static instance, Start builds the
 * settings and the player, installs the race hooks and opens the sign-in scene, Update drives the
 * network and the sounds, and OnDestroy gives the hooks and the instance back. Server calls are
 * handed to the request pipeline, and screens are reached through Nav. Static helpers and message
 * box callbacks go through instance, which may be null. Pause and focus notices share one absence
 * record, from which the timers are caught up.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <utility>

#include "core/ClientRaceHooks.h"
#include "core/Config.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/RaceScreen.h"
#include "core/Utils.h"
#include "core/screens/AuthStartup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayoutController.h"
#include "engine/draw/Text.h"
#include "engine/services/AudioSystem.h"
#include "engine/services/UrlOpener.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "ui/CountdownText.h"
#include "ui/SoundBank.h"

namespace mw {

GameManager* GameManager::instance = nullptr;

// The parameter is moved into services_ first, and the later members read services_, so it has to
// stay declared ahead of navigation_ and requests_. The sound bank exists only when there is an
// audio service.
GameManager::GameManager(GameServices services)
    : services_(std::move(services)),
      navigation_(services_.navigation),
      requests_(std::make_unique<RequestPipeline>(*this, services_.http, services_.requestSeed)) {
    if (services_.audio) {
        sounds_ = std::make_unique<SoundBank>();
    }
}

// Defined here because the header only forward-declares Player, GameSettings and SoundBank, and
// their unique_ptr members need the complete types to delete them.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // Start and Update test duplicate_ too, so a second manager that still receives those calls
    // does nothing.
    if (instance && instance != this) {
        // The application object of a preload scene loaded again: the first one stays.
        duplicate_ = true;
        Owner().Destroy();
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(&Owner());
    // Frames run at a fixed 60 per second in the application loop.
}

void GameManager::Start() {
    if (duplicate_) {
        return;
    }
    // The rewarded-advertising wrapper is created and initialised here once it exists.
    // Keeping the screen awake is the platform layer's job (it never lets the display sleep
    // while the game runs).
    // The purchase service is created and initialised here once it exists ("payments init").
    gameSettings = std::make_unique<GameSettings>(services_.dataFolder);
    // Connected before Load, so the volume hook is already in place while the stored settings are
    // read.
    if (auto audio = services_.audio) {
        gameSettings->setMasterVolume = [audio](float volume) { audio->SetMasterVolume(volume); };
    }
    if (services_.http) {
        // Read once here, so settings from a file must have been given to Config::Apply before
        // this point.
        services_.http->SetMaxReplyBytes(Config::settings().maxReplyBytes);
    }
    gameSettings->Load();
    Utils::Log("game settings loaded");
    // Created before the hooks and the NPC runners, so a hook called from then on finds a player.
    player = std::make_unique<Player>(services_.dataFolder);
    // The race model logs, shows its errors and reads the clock and the player through us.
    previousRaceHooks_ = RaceHooks::Installed();
    RaceHooks::Install(std::make_shared<ClientRaceHooks>());
    RunnerData::CreateNPCRunners();
    // Zero or less means no remembered sign-in, and the player keeps the uid it was built with.
    if (gameSettings->loggedInPlayer > 0) {
        player->uid = gameSettings->loggedInPlayer;
    }
    GetEngine().LoadScene("Auth");
}

void GameManager::Update() {
    if (duplicate_) {
        return;
    }
    if (services_.http) {
        services_.http->Poll();
    }
    if (sounds_ && services_.audio) {
        sounds_->Update(*services_.audio, GetEngine().GetTime().realtimeSinceStartup);
    }
}

void GameManager::OnDestroy() {
    // A duplicate never became instance, so its end must not cancel the living manager's requests
    // or take out its hooks.
    if (instance != this) {
        return;
    }
    requests_->CancelAll();
    RaceHooks::Install(std::move(previousRaceHooks_));
    instance = nullptr;
}

void GameManager::RequestAPI(std::string requestURL, SuccessCallback success,
                             FailureCallback failure, bool modal,
                             std::optional<RequestForm> formData, bool retry) {
    requests_->RequestAPI(std::move(requestURL), std::move(success), std::move(failure), modal,
                          std::move(formData), retry);
}

void GameManager::RequestAPI(const Trackable& owner, std::string requestURL,
                             SuccessCallback success, FailureCallback failure, bool modal,
                             std::optional<RequestForm> formData, bool retry) {
    requests_->RequestAPI(owner, std::move(requestURL), std::move(success), std::move(failure),
                          modal, std::move(formData), retry);
}

// Null without a manager, and also between Awake and Start, when the manager exists but the player
// does not.
Player* GameManager::ThePlayer() {
    return instance ? instance->player.get() : nullptr;
}

std::optional<GameManager::Link> GameManager::ParseLink(std::string_view link) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The test is <= so that a closing space still yields an empty last part. "ViewRunner 12"
    // splits into two parts; "ViewRunner " gives an empty second part and two spaces in the middle
    // give three parts, and both are refused.
    while (start <= link.size()) {
        const size_t space = link.find(' ', start);
        const size_t end = space == std::string_view::npos ? link.size() : space;
        parts.push_back(link.substr(start, end - start));
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    if (parts.size() != 2 || parts[1].empty()) {
        return std::nullopt;
    }
    int64_t id = 0;
    if (!json::ParseInt64(parts[1], id)) {
        return std::nullopt;
    }
    return Link{std::string(parts[0]), id};
}

// A malformed link or an unknown kind is ignored. "ViewUser 7" opens UserDetail with id 7.
void GameManager::HandleGenericLinks(std::string_view link) {
    const auto parsed = ParseLink(link);
    if (!parsed) {
        return;
    }
    if (parsed->kind == "ViewResults") {
        Nav().Open("RaceResults", ScreenArgs::Id(parsed->id));
    } else if (parsed->kind == "ViewRunner") {
        Nav().Open("RunnerDetailShort", ScreenArgs::Id(parsed->id));
    } else if (parsed->kind == "ViewUser") {
        Nav().Open("UserDetail", ScreenArgs::Id(parsed->id));
    }
}

// Does nothing while there is no race screen or no player; the figure shown is read from the
// player at the moment of the call.
void GameManager::UpdatePlayerCash(bool makeShine) {
    if (RaceScreen* race = Nav().Race(); race && player) {
        race->ShowCash(player->cash, makeShine);
    }
}

void GameManager::UpdatePlayerTokens(bool makeShine) {
    (void)makeShine;  // tokens have no shine
    if (RaceScreen* race = Nav().Race(); race && player) {
        race->ShowTokens(player->tokens);
    }
}

void GameManager::ShowNextRank(bool rankedUp) {
    if (RaceScreen* race = Nav().Race()) {
        race->ShowNextRank(rankedUp);
    }
}

void GameManager::UpdateBonusTime() {
    // Found by name on each call, so renaming the scene object would silently stop its countdown
    // here and in UpdateTimers.
    GameObject* wheel = GetEngine().Find("WheelButton");
    CountdownText* countdown = wheel ? wheel->GetComponentInChildren<CountdownText>(true) : nullptr;
    if (countdown && player) {
        countdown->StartCountdown(static_cast<int32_t>(player->nextBonus));
    }
}

void GameManager::UpdateTimers(float timePassed) {
    if (GameObject* wheel = GetEngine().Find("WheelButton")) {
        if (auto* countdown = wheel->GetComponentInChildren<CountdownText>(true)) {
            countdown->ResumeTween(timePassed);
        }
    }
    if (RaceScreen* race = Nav().Race()) {
        race->AdvanceTimers(timePassed);
    }
}

void GameManager::CloseAllPopups() {
    Nav().CloseAllPopups();
}

Navigation& GameManager::Nav() {
    if (instance && instance->navigation_) {
        return *instance->navigation_;
    }
    // Without a composition every screen is one not built yet: calls are logged, no more.
    static Navigation unbuilt;
    return unbuilt;
}

// First step of a chain: the good answer leads to PleaseRate and the other to PleaseGiveFeedback.
// The callbacks look instance up when clicked, because the manager may be gone by then.
void GameManager::RateGameRequest() {
    GameMessage::AddMessage(
        "How are you enjoying the game?", "Love Marrowind?", "", "It's good!",
        [] {
            if (instance) {
                instance->PleaseRate();
            }
        },
        "Could be better",
        [] {
            if (instance) {
                instance->PleaseGiveFeedback();
            }
        },
        false);
}

// Only "RATE US" goes on to RateNow; "Maybe Later" leaves hasRated as it was.
void GameManager::PleaseRate() {
    GameMessage::AddMessage(
        "We would love for you to rate our game in the store, giving us a good rating helps us "
        "attract more players so we can expand the game.",
        "Please Rate", "Heart", "RATE US",
        [] {
            if (instance) {
                instance->RateNow();
            }
        },
        "Maybe Later", {}, false);
}

void GameManager::PleaseGiveFeedback() {
    GameMessage::AddMessage(
        "Before rating the game poorly please let us know how we can improve the game for you!  "
        "Email us at " +
            Config::settings().supportEmail,
        "Let us know", "", "OK", {}, "", {}, false);
    // Set as soon as the message is added, without waiting for OK, so asking for feedback counts
    // as having rated.
    if (player) {
        player->hasRated = true;
        player->Save();
    }
}

void GameManager::RateNow() {
    if (player) {
        player->hasRated = true;
        player->Save();
    }
    const std::string& url = Config::settings().storeRatingURL;
    // Open runs only with an opener and a non-empty address. The warning is for an attempt that
    // failed, not for a missing opener or address.
    if (services_.urlOpener && !url.empty() && !services_.urlOpener->Open(url)) {
        Utils::LogWarning("could not open the store page");
    }
}

void GameManager::ThrowError(std::string_view message) {
    Utils::LogError(message);
}

void GameManager::LoginSuccess(const JSONObject& result) {
    // The mere presence of "fail" refuses the sign-in, and the sign-in menus stay as they are.
    // Otherwise the player is loaded before the race scene is requested.
    if (json::Has(result, "fail")) {
        return;
    }
    if (player) {
        player->Load();
    }
    if (AuthStartup::current) {
        AuthStartup::current->HideMenus();
    }
    GetEngine().LoadScene("Race");
}

void GameManager::LoginTestUser() {
    RequestForm form;
    form.AddField("un", Config::settings().devAccountEmail);
    form.AddField("pw", Config::settings().devAccountPassword);
    // Passing this manager as owner drops the reply once it is destroyed, which is what lets the
    // lambda hold this.
    RequestAPI(
        *this, "login-password.php", [this](const JSONObject& result) { LoginSuccess(result); }, {},
        false, std::move(form), false);
}

void GameManager::PlaySound(std::string_view clip, bool oneShot, float pitch) {
    // The effects are quiet while the game-sound setting is off.
    if (gameSettings && !gameSettings->gameSound) {
        return;
    }
    if (sounds_ && services_.audio) {
        sounds_->Play(*services_.audio, clip, oneShot, pitch);
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        GoAway();
    } else {
        ComeBack();
    }
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        GoAway();
        Utils::Log("{" + std::to_string(timePaused));
    } else {
        // ComeBack does the catching up and is called inside this log line, so removing the line
        // would leave the timers behind. It logs 0 when a pause notice has already ended the
        // absence.
        Utils::Log("}" + std::to_string(ComeBack()));
    }
    Utils::Log("Application Focus");
}

void GameManager::GoAway() {
    // Focus loss and minimising often come together: the first one starts the absence.
    if (away_) {
        return;
    }
    away_ = true;
    // Two clocks are noted: real time, and the time that frames have stepped through. ComeBack
    // needs the difference between them; timePaused is a float copy of the first.
    awayWall_ = GetEngine().RealtimeNow();
    awayFrames_ = GetEngine().GetTime().unscaledTime;
    timePaused = static_cast<float>(awayWall_);
}

float GameManager::ComeBack() {
    if (!away_) {
        return 0.0f;
    }
    away_ = false;
    // Frames that ran while away (an unfocused window keeps playing) have moved the timers
    // already; only the wall-clock time they did not cover is still missing.
    const double wall = GetEngine().RealtimeNow() - awayWall_;
    const double stepped = GetEngine().GetTime().unscaledTime - awayFrames_;
    // Left at wall 100 and frame time 80, back at 130 and 85: 30 real seconds less 5 stepped gives
    // 25 to make up. A window that kept playing throughout gives about 0, and a negative
    // difference is cut to 0 so timers never run backwards.
    const float missed = static_cast<float>(std::max(0.0, wall - stepped));
    if (missed > 0.0f) {
        UpdateTimers(missed);
    }
    return missed;
}

}  // namespace mw
