/*
 * Carries a request from script name to callback. RequestAPI builds the address and raises the
 * overlay, Send posts it and records its id, and Finished later sorts the outcome into transport
 * failure, status 200 or another status. A 200 reply passes through HandleGenericMessages, which
 * updates the shared player before the caller's success callback may run. Failures run the failure
 * callback and can queue a retry box that feeds the request back into RequestAPI.
 */
#include "core/RequestPipeline.h"

#include <utility>

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Loading.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/RaceScreen.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/Trackable.h"
#include "race/ReplyRange.h"

namespace mw {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

uint32_t SeedFromDevice() {
    std::random_device device;
    return device();
}

}  // namespace

RequestPipeline::RequestPipeline(GameManager& manager, std::shared_ptr<HttpClient> http,
                                 uint32_t seed)
    : manager_(manager), http_(std::move(http)), chc_(seed ? seed : SeedFromDevice()) {}

// The posted callbacks hold a raw this, so they must be cancelled before the members go.
RequestPipeline::~RequestPipeline() {
    CancelAll();
}

void RequestPipeline::CancelAll() {
    if (http_) {
        for (HttpClient::RequestId id : inFlight_) {
            http_->Cancel(id);
        }
    }
    inFlight_.clear();
}

std::string RequestPipeline::BuildRequestAddress(std::string_view requestURL) {
    std::string url(requestURL);
    if (!StartsWith(url, "http") && !StartsWith(url, "www") && !StartsWith(url, "//")) {
        url = Config::appURL() + url;
    }
    // An address ending in ".php" has no query yet and gets '?'; "a.php?id=5" gets '&'. A retried
    // address already ends in its chc digits, so its second envelope also joins with '&'.
    url += EndsWith(url, ".php") ? "?" : "&";
    std::uniform_int_distribution<uint32_t> pick(0, kMaxCacheBuster);
    const Player* player = manager_.player.get();
    // Before the first reply has created a player, tok goes out empty. The token is escaped
    // because it may hold characters that would break the query.
    url += "tok=" + RequestForm::EncodeComponent(player ? player->auth_token : std::string());
    url += "&ver=" + std::string(Config::raceVersion);
    url += "&pfrm=" + std::to_string(Config::platform);
    url += "&chc=" + std::to_string(pick(chc_));
    return url;
}

void RequestPipeline::RequestAPI(std::string requestURL, SuccessCallback success,
                                 FailureCallback failure, bool modal,
                                 std::optional<RequestForm> formData, bool retry) {
    if (modal) {
        // Each Show here is matched by one Hide, in Finished or in Send when there is no client.
        Loading::Show();
    }
    Request request;
    request.url = BuildRequestAddress(requestURL);
    request.success = std::move(success);
    request.failure = std::move(failure);
    request.modal = modal;
    request.form = std::move(formData);
    request.retry = retry;
    // The address carries the player's token, so it is redacted before logging.
    Utils::Log(Utils::RedactSecrets(request.url));
    Send(std::move(request));
}

void RequestPipeline::RequestAPI(const Trackable& owner, std::string requestURL,
                                 SuccessCallback success, FailureCallback failure, bool modal,
                                 std::optional<RequestForm> formData, bool retry) {
    // Holds only a weak reference, so a pending request does not keep the owner's token alive. The
    // wrappers test it at the moment the reply arrives.
    const std::weak_ptr<const void> life = owner.LifeToken();
    SuccessCallback bound;
    // An empty callback stays empty. Wrapped, it would look callable to the checks in Finished,
    // and calling it would throw.
    if (success) {
        bound = [life, success = std::move(success)](const JSONObject& result) {
            if (!life.expired()) {
                success(result);
            }
        };
    }
    FailureCallback boundFailure;
    if (failure) {
        boundFailure = [life, failure = std::move(failure)] {
            if (!life.expired()) {
                failure();
            }
        };
    }
    RequestAPI(std::move(requestURL), std::move(bound), std::move(boundFailure), modal,
               std::move(formData), retry);
}

void RequestPipeline::Send(Request request) {
    if (!http_) {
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
    *id = http_->Post(std::move(http), [this, id, request](const HttpResponse& response) {
        Finished(*id, request, response);
    });
    inFlight_.insert(*id);
}

// Runs once a reply or transport error arrives. The failure callback comes before the retry box
// and runs again for each failed attempt, so it must bear repeating.
void RequestPipeline::Finished(HttpClient::RequestId id, const Request& request,
                               const HttpResponse& response) {
    inFlight_.erase(id);
    if (request.modal) {
        // Hidden before the callbacks, so that a modal request sent from one of them raises the
        // overlay after this call, not before it.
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
    // Only 200 counts as success; a 204, for example, falls through to the failure path below.
    if (response.status == 200) {
        const JSONObject result = json::ParseReply(response.body);
        Utils::Log("Request Result = " + Utils::RedactSecrets(response.body));
        // The generic keys must stay the left operand: they are applied even when there is no
        // success callback, or its owner has gone.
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

void RequestPipeline::ShowRetryBox(const Request& request) {
    // "RETRY" sends the same address again, which then carries a second envelope.
    GameMessage::AddMessage(
        std::string(kRetryBody), "ERROR", "", "RETRY",
        [request] {
            // The manager is looked up when the button is pressed, since the box can wait longer
            // than this pipeline lives. Retry is passed as true, so another failure offers the box
            // again.
            if (GameManager* gm = GameManager::instance) {
                gm->Requests().RequestAPI(request.url, request.success, request.failure,
                                          request.modal, request.form, true);
            }
        },
        "", {}, false);
}

bool RequestPipeline::HandleGenericMessages(const JSONObject& result) {
    if (!result.is_object()) {
        // A reply that is not an object, such as a bare list, has no generic keys and goes
        // straight to the caller.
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
    // The first object reply creates the player, so the keys below always have somewhere to go.
    if (!manager_.player) {
        manager_.player = std::make_unique<Player>(manager_.Services().dataFolder);
    }
    Player& p = *manager_.player;
    if (json::Has(result, "uname")) {
        p.name = Utils::FixJsonSlashed(json::GetString(result, "uname"));
    }
    if (json::Has(result, "cash")) {
        // The new balance is stored before the manager is told to update, so the update can find
        // it in the player.
        p.cash = ReplyRange::kCash.Read(result, "cash");
        manager_.UpdatePlayerCash(false);
    }
    if (json::Has(result, "gdp")) {
        p.gdp = json::GetInt(result, "gdp");
    }
    if (json::Has(result, "tokens")) {
        p.tokens = json::GetInt(result, "tokens");
        manager_.UpdatePlayerTokens(false);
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
        manager_.UpdateBonusTime();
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
        // Replaces the token for later requests; BuildRequestAddress reads it afresh for each
        // address.
        p.auth_token = json::GetString(result, "tok");
    }
    // Either key below stops the caller's callback. The balances and identity read above have been
    // applied by then.
    bool carryOn = true;
    if (json::Has(result, "fatal_error")) {
        if (GameMessage::current) {
            GameMessage::current->HideButtons();
        }
        if (RaceScreen* race = GameManager::Nav().Race()) {
            // The message box stays visible while the rest of the race interface is hidden.
            race->HideRaceElements(GameMessage::go);
            race->SetTransitionEnabled(false);
        }
        carryOn = false;
    }
    if (json::Has(result, "sesslost")) {
        manager_.GetEngine().LoadScene("Auth");
        if (RaceScreen* race = GameManager::Nav().Race()) {
            race->SetTransitionEnabled(false);
        }
        carryOn = false;
    }
    // The clock is left alone when the reply ended the session or was fatal.
    if (carryOn && json::Has(result, "time")) {
        Utils::TimeSync(static_cast<int32_t>(ReplyRange::kTimes32.Read(result, "time")));
    }
    return carryOn;
}

}  // namespace mw
