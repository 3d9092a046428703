/*
 * Accepts TCP connections on a small set of I/O threads and gives each one an HttpSession of its
 * own. HttpServer forwards to Impl, which owns the I/O context, the acceptor and the worker pool;
 * sessions reach the limits, the callbacks and that pool through one HttpServerShared. Start
 * queues the first accept before the threads run, and each accepted connection queues the next
 * accept. Stop ends the I/O threads first and waits for the workers after them.
 */
#include "server/http/HttpServer.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <stdexcept>

#include "server/http/HttpSession.h"

namespace mw::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

class HttpServer::Impl {
public:
    Impl(HttpLimits limits, size_t workers, HttpHandler handler, HttpSlowRequest slow,
         HttpRequestLog log)
        : workers_(std::max<size_t>(1, workers)),
          shared_(std::make_shared<HttpServerShared>(HttpServerShared{
              limits, std::move(handler), std::move(slow), std::move(log), workers_})),
          acceptor_(io_),
          retry_(io_) {}

    int Start(const std::string& bind, int port) {
        boost::system::error_code ec;
        const auto address = net::ip::make_address(bind, ec);
        if (ec) {
            throw std::runtime_error("cannot listen on " + bind + ": not an address");
        }
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec) {
            acceptor_.set_option(net::socket_base::reuse_address(true), ec);
            acceptor_.bind(endpoint, ec);
        }
        if (!ec) {
            acceptor_.listen(net::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            throw std::runtime_error("cannot listen on " + bind + ":" + std::to_string(port) +
                                     ": " + ec.message());
        }
        // The pending accept gives io_ work: run() on a context without work returns at once, and
        // its thread would end.
        Accept();
        // Reading and writing is cheap: a few threads carry every connection.
        const size_t ioThreads = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8);
        for (size_t i = 0; i < ioThreads; ++i) {
            threads_.emplace_back([this] { io_.run(); });
        }
        return acceptor_.local_endpoint().port();
    }

    void Stop() {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        net::post(io_, [this] {
            boost::system::error_code ec;
            acceptor_.close(ec);
        });
        // run() returns without taking up handlers still queued, so an answer that a worker posts
        // back from now on is not written.
        io_.stop();
        for (auto& thread : threads_) {
            thread.join();
        }
        threads_.clear();
        workers_.join();
    }

private:
    void Accept() {
        // The new socket gets a strand of its own, so the handlers of one session never overlap
        // although several threads run io_.
        acceptor_.async_accept(
            net::make_strand(io_), [this](boost::system::error_code ec, tcp::socket socket) {
                if (ec == net::error::operation_aborted || !acceptor_.is_open()) {
                    return;
                }
                if (ec) {
                    // Out of descriptors, most likely: try again shortly
                    // instead of spinning.
                    retry_.expires_after(std::chrono::milliseconds(50));
                    retry_.async_wait([this](boost::system::error_code e) {
                        if (!e) {
                            Accept();
                        }
                    });
                    return;
                }
                // No pointer to the session is kept here; it lives as long as its pending
                // operations hold one.
                std::make_shared<HttpSession>(std::move(socket), shared_)->Run();
                Accept();
            });
    }

    net::io_context io_;
    // Must be declared before shared_, which binds a reference to it: members are initialised in
    // this order.
    net::thread_pool workers_;
    std::shared_ptr<const HttpServerShared> shared_;
    tcp::acceptor acceptor_;
    net::steady_timer retry_;
    std::vector<std::thread> threads_;
    bool stopped_ = false;
};

HttpServer::HttpServer(HttpLimits limits, size_t workers, HttpHandler handler, HttpSlowRequest slow,
                       HttpRequestLog log)
    : impl_(std::make_shared<Impl>(limits, workers, std::move(handler), std::move(slow),
                                   std::move(log))) {}

HttpServer::~HttpServer() {
    // Destroying a std::thread that was not joined ends the process, so the threads must be joined
    // here unless an earlier Stop did it.
    Stop();
}

int HttpServer::Start(const std::string& bind, int port) {
    return impl_->Start(bind, port);
}

void HttpServer::Stop() {
    impl_->Stop();
}

}  // namespace mw::server
