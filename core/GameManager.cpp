#include "core/GameManager.h"

#include <algorithm>
#include <utility>

#include "core/ClientRaceHooks.h"
#include "core/Config.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Loading.h"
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
#include "race/ReplyRange.h"
#include "race/RunnerData.h"
#include "ui/CountdownText.h"
#include "ui/SoundBank.h"

namespace mw {

GameManager* GameManager::instance = nullptr;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

uint32_t SeedFromDevice() {
    std::random_device device;
    return device();
}

}  // namespace

GameManager::GameManager(GameServices services)
    : services_(std::move(services)),
      navigation_(services_.navigation),
      chc_(services_.requestSeed ? services_.requestSeed : SeedFromDevice()) {
    if (services_.audio) {
        sounds_ = std::make_unique<SoundBank>();
    }
}

GameManager::~GameManager() = default;

void GameManager::Awake() {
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
    if (auto audio = services_.audio) {
        gameSettings->setMasterVolume = [audio](float volume) { audio->SetMasterVolume(volume); };
    }
    if (services_.http) {
        services_.http->SetMaxReplyBytes(Config::settings().maxReplyBytes);
    }
    gameSettings->Load();
    Utils::Log("game settings loaded");
    player = std::make_unique<Player>(services_.dataFolder);
    // The race model logs, shows its errors and reads the clock and the player through us.
    previousRaceHooks_ = RaceHooks::Installed();
    RaceHooks::Install(std::make_shared<ClientRaceHooks>());
    RunnerData::CreateNPCRunners();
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
    if (instance != this) {
        return;
    }
    if (services_.http) {
        for (HttpClient::RequestId id : inFlight_) {
            services_.http->Cancel(id);
        }
    }
    inFlight_.clear();
    RaceHooks::Install(std::move(previousRaceHooks_));
    instance = nullptr;
}

std::string GameManager::BuildRequestAddress(std::string_view requestURL) {
    std::string url(requestURL);
    if (!StartsWith(url, "http") && !StartsWith(url, "www") && !StartsWith(url, "//")) {
        url = Config::appURL() + url;
    }
    url += EndsWith(url, ".php") ? "?" : "&";
    std::uniform_int_distribution<uint32_t> pick(0, kMaxCacheBuster);
    url += "tok=" + RequestForm::EncodeComponent(player ? player->auth_token : std::string());
    url += "&ver=" + std::string(Config::raceVersion);
    url += "&pfrm=" + std::to_string(Config::platform);
    url += "&chc=" + std::to_string(pick(chc_));
    return url;
}

void GameManager::RequestAPI(std::string requestURL, SuccessCallback success,
                             FailureCallback failure, bool modal,
                             std::optional<RequestForm> formData, bool retry) {
    if (modal) {
        Loading::Show();
    }
    Request request;
    request.url = BuildRequestAddress(requestURL);
    request.success = std::move(success);
    request.failure = std::move(failure);
    request.modal = modal;
    request.form = std::move(formData);
    request.retry = retry;
    Utils::Log(Utils::RedactSecrets(request.url));
    Send(std::move(request));
}

void GameManager::Send(Request request) {
    if (!services_.http) {
        Utils::LogError("no HTTP client");
        if (request.modal) {
            Loading::Hide();
        }
        return;
    }
    HttpRequest http;
    http.url = request.url;
    if (request.form) {
        Utils::Log("sending post");
        http.body = request.form->Encode();
        http.contentType = std::string(RequestForm::kContentType);
    }
    // The id is known only once Post returns; replies come on a later Poll, never inside it.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = services_.http->Post(std::move(http), [this, id, request](const HttpResponse& response) {
        Finished(*id, request, response);
    });
    inFlight_.insert(*id);
}

void GameManager::Finished(HttpClient::RequestId id, const Request& request,
                           const HttpResponse& response) {
    inFlight_.erase(id);
    if (request.modal) {
        Loading::Hide();
    }
    if (response.TransportFailed()) {
        Utils::Log(response.error);
        if (request.failure) {
            request.failure();
        }
        if (request.retry) {
            Utils::Log("failed retrying");
            ShowRetryBox(request);
        }
        return;
    }
    if (response.status == 200) {
        const JSONObject result = json::ParseReply(response.body);
        Utils::Log("Request Result = " + Utils::RedactSecrets(response.body));
        if (HandleGenericMessages(result) && request.success) {
            request.success(result);
        }
        return;
    }
    Utils::Log("response = " + std::to_string(response.status));
    if (request.failure) {
        request.failure();
    }
    if (request.retry) {
        ShowRetryBox(request);
    }
}

void GameManager::ShowRetryBox(const Request& request) {
    // "RETRY" sends the same address again, which then carries a second envelope.
    GameMessage::AddMessage(
        std::string(kRetryBody), "ERROR", "", "RETRY",
        [request] {
            if (instance) {
                instance->RequestAPI(request.url, request.success, request.failure, request.modal,
                                     request.form, true);
            }
        },
        "", {}, false);
}

bool GameManager::HandleGenericMessages(const JSONObject& result) {
    if (!result.is_object()) {
        return true;
    }
    if (const JSONObject* messages = json::Find(result, "messages");
        messages && messages->is_array()) {
        for (const JSONObject& m : *messages) {
            const std::string body = Utils::FixJsonSlashed(json::GetString(m, "msg"));
            const std::string header =
                json::Has(m, "head") ? Utils::FixJsonSlashed(json::GetString(m, "head")) : "";
            GameMessage::AddMessage(body, header, json::GetString(m, "ico"), "OK", {}, "", {},
                                    false);
        }
    }
    if (!player) {
        player = std::make_unique<Player>(services_.dataFolder);
    }
    Player& p = *player;
    if (json::Has(result, "uname")) {
        p.name = Utils::FixJsonSlashed(json::GetString(result, "uname"));
    }
    if (json::Has(result, "cash")) {
        p.cash = ReplyRange::kCash.Read(result, "cash");
        UpdatePlayerCash(false);
    }
    if (json::Has(result, "gdp")) {
        p.gdp = json::GetInt(result, "gdp");
    }
    if (json::Has(result, "tokens")) {
        p.tokens = json::GetInt(result, "tokens");
        UpdatePlayerTokens(false);
    }
    if (json::Has(result, "guest")) {
        p.guest = json::GetInt(result, "guest");
    }
    if (json::Has(result, "uid")) {
        p.uid = ReplyRange::kIds.Read(result, "uid");
    }
    if (json::Has(result, "rank")) {
        p.rank = json::GetInt(result, "rank");
    }
    if (json::Has(result, "bnext")) {
        p.nextBonus = static_cast<int32_t>(ReplyRange::kTimes32.Read(result, "bnext"));
        UpdateBonusTime();
    }
    if (json::Has(result, "next_pvp")) {
        p.nextPvp = static_cast<int32_t>(ReplyRange::kTimes32.Read(result, "next_pvp"));
    }
    if (json::Has(result, "bcount")) {
        p.bonusCount = json::GetInt(result, "bcount");
    }
    if (json::Has(result, "pvp_score")) {
        p.pvpScore = json::GetFloat(result, "pvp_score");
    }
    if (json::Has(result, "tok")) {
        p.auth_token = json::GetString(result, "tok");
    }
    bool carryOn = true;
    if (json::Has(result, "fatal_error")) {
        if (GameMessage::current) {
            GameMessage::current->HideButtons();
        }
        if (RaceScreen* race = Nav().Race()) {
            race->HideRaceElements(GameMessage::go);
            race->SetTransitionEnabled(false);
        }
        carryOn = false;
    }
    if (json::Has(result, "sesslost")) {
        GetEngine().LoadScene("Auth");
        if (RaceScreen* race = Nav().Race()) {
            race->SetTransitionEnabled(false);
        }
        carryOn = false;
    }
    if (carryOn && json::Has(result, "time")) {
        Utils::TimeSync(static_cast<int32_t>(ReplyRange::kTimes32.Read(result, "time")));
    }
    return carryOn;
}

std::optional<GameManager::Link> GameManager::ParseLink(std::string_view link) {
    std::vector<std::string_view> parts;
    size_t start = 0;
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
    if (services_.urlOpener && !url.empty() && !services_.urlOpener->Open(url)) {
        Utils::LogWarning("could not open the store page");
    }
}

void GameManager::ThrowError(std::string_view message) {
    Utils::LogError(message);
}

void GameManager::LoginSuccess(const JSONObject& result) {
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
    RequestAPI(
        "login-password.php",
        [](const JSONObject& result) {
            if (instance) {
                instance->LoginSuccess(result);
            }
        },
        {}, false, std::move(form), false);
}

void GameManager::PlaySound(std::string_view clip, bool oneShot) {
    // The effects are quiet while the game-sound setting is off.
    if (gameSettings && !gameSettings->gameSound) {
        return;
    }
    if (sounds_ && services_.audio) {
        sounds_->Play(*services_.audio, clip, oneShot);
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
    const float missed = static_cast<float>(std::max(0.0, wall - stepped));
    if (missed > 0.0f) {
        UpdateTimers(missed);
    }
    return missed;
}

}  // namespace mw
