#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/HttpClient.h"

namespace mw {

// Test double: records every request and answers from a script. A posted request takes the
// first scripted reply whose pattern occurs in its address (each reply answers once), else the
// default reply if one is set, else it stays in flight until Complete. Answers are delivered
// on the next Poll, in the order they were answered.
class FakeHttpClient : public HttpClient {
public:
    struct Recorded {
        RequestId id = 0;
        HttpRequest request;
    };

    void AddReply(std::string urlContains, HttpResponse reply);
    void SetDefaultReply(HttpResponse reply) { defaultReply_ = std::move(reply); }
    // Answers a request still in flight; it is delivered on the next Poll.
    bool Complete(RequestId id, HttpResponse reply);

    const std::vector<Recorded>& Requests() const { return requests_; }
    std::chrono::milliseconds Timeout() const { return timeout_; }
    size_t MaxReplyBytes() const { return maxReplyBytes_; }

    RequestId Post(HttpRequest request, Callback done) override;
    void Poll() override;
    void Cancel(RequestId id) override { pending_.erase(id); }
    void CancelAll() override { pending_.clear(); }
    size_t InFlight() const override { return pending_.size(); }
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    // Recorded only: scripted replies are delivered whatever their size.
    void SetMaxReplyBytes(size_t bytes) override { maxReplyBytes_ = bytes; }

private:
    struct Pending {
        Callback done;
        std::optional<HttpResponse> reply;
        uint64_t readyOrder = 0;
    };

    std::deque<std::pair<std::string, HttpResponse>> script_;
    std::optional<HttpResponse> defaultReply_;
    std::vector<Recorded> requests_;
    std::map<RequestId, Pending> pending_;
    RequestId nextId_ = 1;
    uint64_t nextReady_ = 1;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace mw
