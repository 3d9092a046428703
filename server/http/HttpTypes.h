#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw::server {

// Bounds on what one connection may cost. Every request (headers and body) must arrive within
// the deadline however slowly it trickles in; a kept-alive connection with no request under way
// closes after the idle time.
struct HttpLimits {
    int64_t requestDeadlineMs = 10'000;
    int64_t idleTimeoutMs = 5'000;
    size_t maxHeaders = 100;
    size_t maxHeaderBytes = 16 * 1024;
    size_t maxBodyBytes = 64 * 1024;
};

struct HttpRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::string path;    // target up to the '?'
    std::string query;   // after the '?', undecoded
    std::string contentType;
    std::string body;
    std::string remoteAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// True for requests whose handling is slow (password hashing): they go to the worker pool.
// Everything else is answered on the I/O thread that read it, which saves two thread hand-overs.
using HttpSlowRequest = std::function<bool(const HttpRequest&)>;
// One call per request answered, also for requests refused before they reached the handler.
using HttpRequestLog =
    std::function<void(std::string_view method, std::string_view target, int status)>;

}  // namespace mw::server
