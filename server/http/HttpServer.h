#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/http/HttpTypes.h"

namespace mw::server {

// An event-driven HTTP/1.1 server: connections live on a few I/O threads and cost a socket and
// a buffer each, whether idle, slow or busy. Quick handlers run on the I/O threads; slow ones
// (as `slow` tells) on a separate pool of workers, so they never hold up the reading and
// writing of other connections.
class HttpServer {
public:
    HttpServer(HttpLimits limits, size_t workers, HttpHandler handler, HttpSlowRequest slow,
               HttpRequestLog log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; returns the port (port 0 picks a free one). Throws
    // std::runtime_error when the address cannot be bound.
    int Start(const std::string& bind, int port);
    // Stops accepting, drops open connections and waits for running handlers; safe to call twice.
    void Stop();

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace mw::server
