#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <string>

#include "server/http/HttpTypes.h"

namespace mw::server {

// What every connection of one server shares.
struct HttpServerShared {
    HttpLimits limits;
    HttpHandler handler;
    HttpSlowRequest slow;
    HttpRequestLog log;
    boost::asio::thread_pool& workers;
};

// One connection: waits (idle deadline) for a request, reads it whole (request deadline, header
// and body limits), hands it to a worker and writes the answer, then waits again or closes.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket,
                std::shared_ptr<const HttpServerShared> shared);
    void Run();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void WaitForRequest();
    void ReadHeader();
    void OnHeader(boost::beast::error_code ec);
    void ReadBody();
    void OnBody(boost::beast::error_code ec);
    bool ReadFailed(boost::beast::error_code ec);
    void Dispatch();
    void Respond(HttpResponse response, bool close);
    void OnWritten(boost::beast::error_code ec, bool close);
    // Refuses the request under way and closes, reading out what the peer still sends for a
    // moment so that the refusal is not lost to a reset.
    void Refuse(int status, std::string_view why);
    void Linger();
    void Drain();
    void Close();

    boost::beast::tcp_stream stream_;
    std::shared_ptr<const HttpServerShared> shared_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::string remoteAddress_;
    std::string method_;
    std::string target_;
    std::array<char, 4096> scratch_{};
};

}  // namespace mw::server
