/*
 * Carries one connection through a chain of asynchronous steps: wait for a first byte, read the
 * header, read the body, run the handler, write the answer, and start again or close. Each step
 * starts one operation whose completion calls the next, and holds a shared pointer to the session
 * so that it outlives the operation. Everything that touches the stream runs on its executor; only
 * the handler of a slow request runs on the worker pool, and its answer is posted back. Failed
 * reads either close quietly or go through Refuse, which answers and then closes.
 */
#include "server/http/HttpSession.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <iterator>
#include <utility>

namespace mw::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {

// An asynchronous write does not copy its data; this constant has static storage, so it outlives
// the write.
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::chrono::milliseconds Ms(int64_t ms) {
    return std::chrono::milliseconds(ms);
}

// The text goes in unescaped, so why must hold no quotes, backslashes or control characters. The
// callers pass plain literals.
std::string ErrorJson(std::string_view why) {
    std::string out = "{\"error\":\"";
    out.append(why);
    out.append("\"}");
    return out;
}

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket,
                         std::shared_ptr<const HttpServerShared> shared)
    : stream_(std::move(socket)), shared_(std::move(shared)) {
    // The peer may be gone already; the address then stays empty and the first read reports the
    // failure.
    beast::error_code ec;
    const auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) {
        remoteAddress_ = endpoint.address().to_string();
    }
    // Without Nagle's algorithm a short answer leaves at once instead of waiting for an
    // acknowledgement of earlier data.
    stream_.socket().set_option(net::ip::tcp::no_delay(true), ec);
}

// Moves onto the stream's executor before anything is read. shared_from_this needs an owning
// shared_ptr, so this cannot be done in the constructor.
void HttpSession::Run() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

// Until the first byte of a request, the connection is idle: it may stay only the idle time.
void HttpSession::WaitForRequest() {
    // Bytes left from the previous read belong to a request the peer sent ahead. Waiting on the
    // socket could stall, since that request may already be here in full.
    if (buffer_.size() > 0) {
        ReadHeader();
        return;
    }
    // An idle connection keeps no buffer of its own.
    buffer_.shrink_to_fit();
    stream_.expires_after(Ms(shared_->limits.idleTimeoutMs));
    stream_.async_read_some(
        net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, size_t n) {
            if (ec) {
                self->Close();
                return;
            }
            // The parser reads from buffer_, so the bytes that ended the wait must be put there
            // first or the request would lose its beginning.
            net::buffer_copy(self->buffer_.prepare(n), net::buffer(self->scratch_.data(), n));
            self->buffer_.commit(n);
            self->ReadHeader();
        });
}

// From the first byte on, the whole request must be in before the deadline.
void HttpSession::ReadHeader() {
    const HttpLimits& limits = shared_->limits;
    // A Beast parser serves a single message, so each request gets a new one, with its limits set
    // before reading starts.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
    parser_->body_limit(limits.maxBodyBytes);
    // Cleared so that a request refused before its first line is parsed is not logged under the
    // previous one's method and target.
    method_.clear();
    target_.clear();
    // Set once for the header, the interim 100 answer and the body. ReadBody must not renew it, or
    // a slow sender would gain a second allowance.
    stream_.expires_after(Ms(limits.requestDeadlineMs));
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
}

void HttpSession::OnHeader(beast::error_code ec) {
    // A declared length over the limit fails while the header is being finished, with the request
    // line already parsed. Both strings are copied now because Refuse drops the parser before
    // Respond logs them.
    if (parser_->is_header_done() || ec == http::error::body_limit) {
        const auto& req = parser_->get();
        method_ = std::string(req.method_string());
        target_ = std::string(req.target());
    }
    if (ReadFailed(ec)) {
        return;
    }
    const auto& req = parser_->get();
    // With the default limit of 100, a request with 100 header fields passes and one with 101 is
    // refused.
    if (static_cast<size_t>(std::distance(req.begin(), req.end())) > shared_->limits.maxHeaders) {
        Refuse(431, "too many request headers");
        return;
    }
    // A request without a body is complete here and needs no further read.
    if (parser_->is_done()) {
        Dispatch();
        return;
    }
    const auto expect = req[http::field::expect];
    // Such a client may hold its body back until it gets the interim answer, so that goes out
    // before the body is read.
    if (beast::iequals(expect, "100-continue")) {
        net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                         [self = shared_from_this()](beast::error_code error, size_t) {
                             if (error) {
                                 self->Close();
                                 return;
                             }
                             self->ReadBody();
                         });
        return;
    }
    ReadBody();
}

void HttpSession::ReadBody() {
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnBody(ec); });
}

void HttpSession::OnBody(beast::error_code ec) {
    if (!ReadFailed(ec)) {
        Dispatch();
    }
}

// Answers (or drops) a request whose reading failed; false when it did not fail.
bool HttpSession::ReadFailed(beast::error_code ec) {
    if (!ec) {
        return false;
    }
    if (ec == http::error::header_limit) {
        Refuse(431, "request headers too large");
    } else if (ec == http::error::body_limit) {
        Refuse(413, "request body over 64 KiB");
    } else if (ec == beast::error::timeout || ec == http::error::end_of_stream ||
               ec == net::error::eof || ec == net::error::connection_reset) {
        Close();  // out of time, or the peer went: nobody to answer
    } else {
        Refuse(400, "malformed request");
    }
    return true;
}

// Builds the HttpRequest from the finished parser, then runs the handler here or on a worker.
// Splitting at the first '?' turns "/a?b=1" into path "/a" and query "b=1"; without a '?' the
// whole target is the path and the query is empty.
void HttpSession::Dispatch() {
    auto& req = parser_->get();
    HttpRequest request;
    request.method = method_;
    request.target = target_;
    const size_t mark = target_.find('?');
    request.path = target_.substr(0, mark);
    request.query = mark == std::string::npos ? std::string() : target_.substr(mark + 1);
    request.contentType = std::string(req[http::field::content_type]);
    request.body = std::move(req.body());
    request.remoteAddress = remoteAddress_;
    // Read before the parser is reset below, as req refers into it.
    const bool close = !req.keep_alive();
    parser_.reset();
    // The handler may take its time; the connection waits without a deadline of its own
    // meanwhile, since the server, not the peer, is the slow side.
    stream_.expires_never();
    // Holds its own pointer to the shared state, so it does not depend on the session. A
    // std::exception from the handler becomes a 500 answer instead of leaving the thread's run
    // loop.
    auto handle = [shared = shared_](const HttpRequest& incoming) {
        try {
            return shared->handler(incoming);
        } catch (const std::exception&) {
            return HttpResponse{
                500, "application/json; charset=utf-8", ErrorJson("internal error"), {}};
        }
    };
    if (!shared_->slow || !shared_->slow(request)) {
        Respond(handle(request), close);
        return;
    }
    net::post(shared_->workers,
              [self = shared_from_this(), request = std::move(request), close, handle] {
                  // The stream belongs to its executor, so the worker computes the answer and then
                  // hands it back there instead of writing it itself.
                  net::post(self->stream_.get_executor(),
                            [self, response = handle(request), close]() mutable {
                                self->Respond(std::move(response), close);
                            });
              });
}

void HttpSession::Respond(HttpResponse response, bool close) {
    if (shared_->log) {
        // The method is empty when the request failed before its first line was read; the log then
        // gets "-".
        shared_->log(method_.empty() ? std::string_view("-") : std::string_view(method_), target_,
                     response.status);
    }
    response_ = {};
    response_.version(11);
    response_.result(static_cast<unsigned>(response.status));
    response_.set(http::field::content_type, response.contentType);
    // set replaces a field of the same name, so a Content-Type among the handler's headers wins
    // over contentType.
    for (auto& [name, value] : response.headers) {
        response_.set(name, value);
    }
    response_.keep_alive(!close);
    response_.body() = std::move(response.body);
    // Derives Content-Length from the body, so it must come after the body is in place.
    response_.prepare_payload();
    // A peer that does not read its answer is cut off like one that does not send.
    stream_.expires_after(Ms(shared_->limits.requestDeadlineMs));
    // response_ is a member because the message must stay alive and unchanged until the write
    // completes.
    http::async_write(stream_, response_,
                      [self = shared_from_this(), close](beast::error_code ec, size_t) {
                          self->OnWritten(ec, close);
                      });
}

void HttpSession::OnWritten(beast::error_code ec, bool close) {
    // Frees the body now, so that a connection waiting for its next request does not hold the last
    // answer.
    response_ = {};
    if (ec) {
        Close();
        return;
    }
    if (close) {
        Linger();
        return;
    }
    WaitForRequest();
}

// The unread rest of a refused request cannot be told from the start of a next one, so the buffer
// is dropped and the connection always closes after the answer.
void HttpSession::Refuse(int status, std::string_view why) {
    parser_.reset();
    buffer_.clear();
    Respond({status, "application/json; charset=utf-8", ErrorJson(why), {}}, true);
}

// Ends the sending side only, so the peer sees the end of the answer, and then reads on. Closing
// with unread input could make TCP send a reset that discards the answer before the peer has read
// it.
void HttpSession::Linger() {
    beast::error_code ec;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ec);
    if (ec) {
        Close();
        return;
    }
    // One deadline for the whole drain: with the default of 10000 ms for a request, the smaller
    // value, 1000 ms, applies.
    stream_.expires_after(Ms(std::min<int64_t>(1000, shared_->limits.requestDeadlineMs)));
    Drain();
}

// Throws away what arrives until the peer closes, the read fails or the deadline set by Linger
// runs out. Each call returns before the next read completes, so the stack does not grow.
void HttpSession::Drain() {
    stream_.async_read_some(net::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                                if (error) {
                                    self->Close();
                                    return;
                                }
                                self->Drain();
                            });
}

void HttpSession::Close() {
    beast::error_code ec;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_both, ec);
    stream_.close();
}

}  // namespace mw::server
