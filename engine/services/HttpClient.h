#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace mw {

struct HttpRequest {
    // A full address ("https://host/app/getRaces.php?...").
    std::string url;
    // Sent as the POST body; may be empty.
    std::string body;
    // Content-Type header; empty sends none.
    std::string contentType;
};

struct HttpResponse {
    // Transport error text (no connection, name lookup, TLS, time-out); empty when the server
    // answered, whatever its status.
    std::string error;
    // HTTP status; 0 on a transport failure.
    int status = 0;
    std::string body;

    bool TransportFailed() const { return !error.empty(); }
};

// Asynchronous POSTs polled on the main loop: Post returns at once, Poll (once a frame) runs the
// callbacks of requests that have finished, in the order they finished. Many requests may be in
// flight. Destroying the client cancels what is still in flight without calling back.
class HttpClient {
public:
    using RequestId = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    // Far above any script's reply (a programme of races is some tens of KiB).
    static constexpr size_t kDefaultMaxReplyBytes = size_t{4} << 20;

    virtual ~HttpClient() = default;

    virtual RequestId Post(HttpRequest request, Callback done) = 0;
    // Runs callbacks of finished requests; callbacks may Post again.
    virtual void Poll() = 0;
    // Drops a request without calling back; unknown ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    virtual void CancelAll() = 0;
    virtual size_t InFlight() const = 0;
    // Whole-request time limit for requests posted afterwards; reaching it is a transport
    // failure.
    virtual void SetTimeout(std::chrono::milliseconds timeout) = 0;
    // Largest reply body accepted for requests posted afterwards, counted after decompression;
    // a longer one is dropped as it arrives and reported as a transport failure.
    virtual void SetMaxReplyBytes(size_t bytes) = 0;
};

}  // namespace mw
