#pragma once

#include <map>

#include "engine/services/HttpClient.h"

namespace mw {

// The web build's HTTP client: the browser's fetch through the page's JavaScript bridge
// (web/marrowind_library.js). The page and the game server share an origin, so every reply
// can be read. Replies arrive between frames and are handed out by Poll in arrival order.
class BrowserHttpClient : public HttpClient {
public:
    BrowserHttpClient() = default;
    ~BrowserHttpClient() override;
    BrowserHttpClient(const BrowserHttpClient&) = delete;
    BrowserHttpClient& operator=(const BrowserHttpClient&) = delete;

    RequestId Post(HttpRequest request, Callback done) override;
    void Poll() override;
    void Cancel(RequestId id) override;
    void CancelAll() override;
    size_t InFlight() const override { return pending_.size(); }
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    void SetMaxReplyBytes(size_t bytes) override { maxReplyBytes_ = bytes; }

private:
    std::map<RequestId, Callback> pending_;
    RequestId nextId_ = 1;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace mw
