#pragma once

#include <map>
#include <memory>

#include "engine/services/HttpClient.h"

namespace mw {

// The desktop HTTP client: libcurl's multi interface, driven by Poll on the main loop, with
// TLS peers and host names verified and only http/https allowed (also on redirects).
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Post(HttpRequest request, Callback done) override;
    void Poll() override;
    void Cancel(RequestId id) override;
    void CancelAll() override;
    size_t InFlight() const override { return transfers_.size(); }
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    void SetMaxReplyBytes(size_t bytes) override { maxReplyBytes_ = bytes; }

    // Blocks up to timeout for network activity (headless runs and tests that wait for a
    // reply); returns at once when nothing is in flight.
    void Wait(std::chrono::milliseconds timeout);

    // False when libcurl could not be set up; every request then fails at once.
    bool Usable() const { return multi_ != nullptr; }

private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    void Remove(Transfer& transfer);

    std::unique_ptr<void, MultiDeleter> multi_;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    // Transfers that failed before reaching curl; reported on the next Poll.
    std::map<RequestId, std::pair<Callback, HttpResponse>> failedEarly_;
    RequestId nextId_ = 1;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace mw
