#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "core/RequestForm.h"
#include "engine/services/HttpClient.h"
#include "json/JSONObject.h"

namespace mw {

class GameManager;
class Trackable;

// The road to the game server: puts the envelope on each address, sends, holds the loading
// overlay for modal requests, offers the retry box, and applies a reply's generic keys to the
// game manager before the caller's callback runs.
class RequestPipeline {
public:
    using SuccessCallback = std::function<void(const JSONObject&)>;
    using FailureCallback = std::function<void()>;

    static constexpr std::string_view kRetryBody =
        "This game requires a working internet connection.";
    static constexpr uint32_t kMaxCacheBuster = 1'000'000'000;

    // seed 0 takes the cache-buster seed from the device.
    RequestPipeline(GameManager& manager, std::shared_ptr<HttpClient> http, uint32_t seed);
    // Cancels what is still in flight: no callback runs after the pipeline is gone.
    ~RequestPipeline();
    RequestPipeline(const RequestPipeline&) = delete;
    RequestPipeline& operator=(const RequestPipeline&) = delete;

    // Sends one request and returns at once. A relative script name gets the app base address
    // in front; every address gets the envelope. modal holds the loading overlay up until the
    // reply; retry offers the retry box when the request fails.
    void RequestAPI(std::string requestURL, SuccessCallback success, FailureCallback failure,
                    bool modal, std::optional<RequestForm> formData, bool retry);
    // The same, with callbacks that run only while owner lives. A reply that comes after the
    // owner is gone still has its generic keys applied.
    void RequestAPI(const Trackable& owner, std::string requestURL, SuccessCallback success,
                    FailureCallback failure, bool modal, std::optional<RequestForm> formData,
                    bool retry);

    // The address a request goes to (base address, separator, envelope with a new chc).
    std::string BuildRequestAddress(std::string_view requestURL);

    // Applies the generic reply keys in their fixed order; false when the caller's callback
    // must not run (fatal error, lost session).
    bool HandleGenericMessages(const JSONObject& result);

    size_t InFlight() const { return inFlight_.size(); }
    void CancelAll();

private:
    struct Request {
        std::string url;
        SuccessCallback success;
        FailureCallback failure;
        bool modal = false;
        std::optional<RequestForm> form;
        bool retry = false;
    };
    void Send(Request request);
    void Finished(HttpClient::RequestId id, const Request& request, const HttpResponse& response);
    static void ShowRetryBox(const Request& request);

    GameManager& manager_;
    std::shared_ptr<HttpClient> http_;
    std::mt19937 chc_;
    std::set<HttpClient::RequestId> inFlight_;
};

}  // namespace mw
