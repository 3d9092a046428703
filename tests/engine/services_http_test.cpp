/*
 * Runs CurlHttpClient against a real HTTP server in the same process, and FakeHttpClient against
 * scripted replies. LocalServer answers on its own thread, while the test thread posts requests
 * and drives the client with PollUntilIdle until the callbacks have run. The cases cover statuses,
 * refused connections, overlap, timeouts, shutdown, allowed schemes and reply limits. Callbacks
 * and handlers write to locals by reference, so those locals must outlive the requests.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/CurlHttpClient.h"
#include "engine/services/FakeHttpClient.h"
#include "tests/engine/gzip_reply.h"

namespace mw {
namespace {

using namespace std::chrono_literals;

// A cpp-httplib server on an ephemeral loopback port, run on its own thread.
class LocalServer {
public:
    LocalServer() {
        // Binding happens before the thread starts, so the port is known to Url and connections
        // have somewhere to go. The loop below then waits until the server is running, so that
        // neither a request nor a Stop can come too early.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() { Stop(); }
    // Release comes first because a handler still blocked in WaitForRelease would keep the server
    // thread from finishing, and join would hang. The joinable check lets the destructor run after
    // an explicit Stop.
    void Stop() {
        Release();
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    httplib::Server& Server() { return server_; }

    // Handlers that must hold their answer wait here until Release.
    void WaitForRelease() {
        std::unique_lock lock(mutex_);
        // Testing the flag covers a Release that came before the wait, as well as spurious
        // wakeups. The flag is never cleared, so after one Release later handlers pass straight
        // through.
        released_.wait(lock, [this] { return releasedFlag_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        releasedFlag_ = true;
        released_.notify_all();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
};

// Polls until every request has called back or a generous limit passes.
void PollUntilIdle(CurlHttpClient& client) {
    // Without this limit a request that never completes would hang the test run. With it the loop
    // gives up after about 20 seconds and the caller's checks fail instead. A steady clock is not
    // affected by changes to the system time.
    auto limit = std::chrono::steady_clock::now() + 20s;
    while (client.InFlight() > 0 && std::chrono::steady_clock::now() < limit) {
        client.Wait(20ms);
        client.Poll();
    }
    client.Poll();
}

TEST(CurlHttpClient, PostArrivesAsSentAndStatusesReachTheCallback) {
    LocalServer server;
    // The server thread fills these and the test reads them only after the replies have arrived.
    std::string seenBody, seenType, seenQuery;
    server.Server().Post("/app/echo.php", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        seenQuery = req.get_param_value("tok");
        res.set_content(R"({"success":1})", "application/json");
    });
    server.Server().Post("/app/broken.php", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });

    CurlHttpClient client;
    // Sized in advance so that each callback has its own slot, whichever reply comes first.
    std::vector<HttpResponse> replies(2);
    // The values are already percent-encoded and must arrive byte for byte: encoding them again
    // would turn %40 into %2540. The empty last field must survive too.
    const std::string form = "un=a%40b.com&pw=x%26y&empty=";
    client.Post(
        {server.Url("/app/echo.php?tok=abc&ver=1.6"), form, "application/x-www-form-urlencoded"},
        [&](const HttpResponse& r) { replies[0] = r; });
    client.Post({server.Url("/app/broken.php"), "", ""},
                [&](const HttpResponse& r) { replies[1] = r; });
    PollUntilIdle(client);

    EXPECT_EQ(seenBody, form);
    EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seenQuery, "abc");
    EXPECT_FALSE(replies[0].TransportFailed());
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[0].body, R"({"success":1})");
    // A 500 is still an answer from the server, so it arrives with its status and body and is not
    // a transport failure.
    EXPECT_FALSE(replies[1].TransportFailed());
    EXPECT_EQ(replies[1].status, 500);
    EXPECT_EQ(replies[1].body, "oops");
}

TEST(CurlHttpClient, RefusedConnectionIsATransportFailure) {
    std::string url;
    {
        // The server lives only for this block. Its destructor closes the port, which leaves an
        // address where nothing should be listening.
        LocalServer closed;
        url = closed.Url("/app/x.php");
    }
    CurlHttpClient client;
    bool called = false;
    HttpResponse reply;
    client.Post({url, "a=1", "application/x-www-form-urlencoded"}, [&](const HttpResponse& r) {
        called = true;
        reply = r;
    });
    PollUntilIdle(client);
    // Checked first because an untouched reply would say nothing about the request.
    ASSERT_TRUE(called);
    EXPECT_TRUE(reply.TransportFailed());
    EXPECT_EQ(reply.status, 0);
}

TEST(CurlHttpClient, OverlappingRequestsCompleteInTheOrderTheServerAnswers) {
    LocalServer server;
    std::atomic<bool> fastAnswered{false};
    server.Server().Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Holding the slow answer until the fast handler has run fixes the order even on a loaded
        // machine. The extra 100 ms is needed because the flag is set inside the handler, before
        // the fast reply has gone out. If the client sent requests one at a time, this loop would
        // never end by itself.
        while (!fastAnswered)
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(100ms);
        res.set_content("slow", "text/plain");
    });
    server.Server().Post("/fast", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("fast", "text/plain");
        fastAnswered = true;
    });
    CurlHttpClient client;
    std::vector<std::string> order;
    client.Post({server.Url("/slow"), "", ""},
                [&](const HttpResponse& r) { order.push_back(r.body); });
    client.Post({server.Url("/fast"), "", ""},
                [&](const HttpResponse& r) { order.push_back(r.body); });
    // Both are still counted because a request stays in flight until the client is polled, even if
    // the server has already answered.
    EXPECT_EQ(client.InFlight(), 2u);
    PollUntilIdle(client);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST(CurlHttpClient, TimeOutIsATransportFailureAndShutdownCancelsCleanly) {
    LocalServer server;
    server.Server().Post("/hang", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitForRelease();
        res.set_content("late", "text/plain");
    });
    // These are declared outside the inner block so that they are still valid while the client is
    // being destroyed, and can be checked afterwards.
    HttpResponse timedOut;
    bool lateCalled = false;
    {
        CurlHttpClient client;
        // The handler holds its answer until Release, so 200 ms must run out first.
        client.SetTimeout(200ms);
        client.Post({server.Url("/hang"), "", ""}, [&](const HttpResponse& r) { timedOut = r; });
        PollUntilIdle(client);
        // A request still in flight when the client goes away is dropped without a callback.
        client.SetTimeout(HttpClient::kDefaultTimeout);
        // The default timeout was put back so that this request cannot end by the short limit. It
        // is still in flight at the closing brace, where the client's destructor has to drop it.
        client.Post({server.Url("/hang"), "", ""}, [&](const HttpResponse&) { lateCalled = true; });
        client.Poll();
        EXPECT_EQ(client.InFlight(), 1u);
    }
    // Lets the held handlers finish now that the client is gone, before the result is checked.
    server.Release();
    EXPECT_TRUE(timedOut.TransportFailed());
    EXPECT_FALSE(lateCalled);
}

TEST(CurlHttpClient, OnlyHttpAndHttpsAreAllowed) {
    CurlHttpClient client;
    HttpResponse reply;
    client.Post({"file:///etc/passwd", "", ""}, [&](const HttpResponse& r) { reply = r; });
    PollUntilIdle(client);
    EXPECT_TRUE(reply.TransportFailed());
    // The empty body shows that nothing from the local file reached the caller.
    EXPECT_TRUE(reply.body.empty());
}

TEST(CurlHttpClient, RepliesPastTheLimitFailAsTheyArriveCountedDecompressed) {
    constexpr size_t kLimit = 64 * 1024;
    LocalServer server;
    // Served as octet-stream, which the stand-in never compresses on its own.
    server.Server().Post("/plain", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'),
                        "application/octet-stream");
    });
    server.Server().Post("/chunked", [](const httplib::Request& req, httplib::Response& res) {
        const size_t n = std::stoul(req.get_param_value("n"));
        res.set_chunked_content_provider(
            "application/octet-stream", [n](size_t offset, httplib::DataSink& sink) {
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                // The offset is the number of bytes sent so far, so the last part may be shorter.
                // For 65537 bytes this makes sixteen parts of 4096 and a final one of a single
                // byte.
                const std::string part(std::min<size_t>(n - offset, 4096), 'x');
                return sink.write(part.data(), part.size());
            });
    });
    // In this case n is the size after decompression. The compressed body is a different size, so
    // the limit must be applied to the unpacked bytes to give the expected results.
    server.Server().Post("/gzip", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(testing::GzipOfZeros(std::stoul(req.get_param_value("n"))),
                        "application/octet-stream");
    });
    struct Case {
        const char* path;
        size_t bytes;
        bool refused;
    };
    // Each way of sending is tried with exactly the limit, which must pass, and with one byte
    // more, which must be refused.
    const Case cases[] = {
        {"/plain", kLimit, false},      {"/plain", kLimit + 1, true}, {"/chunked", kLimit, false},
        {"/chunked", kLimit + 1, true}, {"/gzip", kLimit, false},     {"/gzip", kLimit + 1, true},
    };
    // One client serves all the cases, so a refused reply must leave it able to handle the next
    // request.
    CurlHttpClient client;
    client.SetMaxReplyBytes(kLimit);
    for (const Case& c : cases) {
        HttpResponse reply;
        client.Post({server.Url(std::string(c.path) + "?n=" + std::to_string(c.bytes)), "", ""},
                    [&](const HttpResponse& r) { reply = r; });
        PollUntilIdle(client);
        const std::string label = std::string(c.path) + " " + std::to_string(c.bytes);
        if (c.refused) {
            // A refusal counts as a transport failure: status 0 and no partial body, even though
            // the server did answer. The number in the message is kLimit, 64 * 1024.
            EXPECT_EQ(reply.error, "reply larger than 65536 bytes, refused") << label;
            EXPECT_EQ(reply.status, 0) << label;
            EXPECT_TRUE(reply.body.empty()) << label;
        } else {
            EXPECT_FALSE(reply.TransportFailed()) << label << ": " << reply.error;
            EXPECT_EQ(reply.body.size(), c.bytes) << label;
        }
    }
}

TEST(FakeHttpClient, ScriptedRepliesRecordsAndManualCompletion) {
    FakeHttpClient fake;
    // The script is matched by this part of the URL and answers one request only.
    fake.AddReply("getRaces.php", {"", 200, "races"});
    std::vector<std::string> got;
    auto record = [&](const HttpResponse& r) { got.push_back(r.body + ":" + r.error); };
    // No script matches this URL, so the request stays open and the returned handle is used to
    // complete it by hand.
    auto held = fake.Post({"https://h/app/other.php", "x=1", "t"}, record);
    fake.Post({"https://h/app/getRaces.php?tok=1", "", ""}, record);
    fake.Post({"https://h/app/getRaces.php?tok=2", "", ""}, record);  // the script is used up
    fake.Poll();
    // Each entry is the body, a colon and the error, so "races:" is a reply without an error. The
    // held request and the second getRaces call are the two still in flight.
    EXPECT_EQ(got, (std::vector<std::string>{"races:"}));
    EXPECT_EQ(fake.InFlight(), 2u);
    // Complete accepts a handle once and then returns false. It does not run the callback itself:
    // CancelAll drops the waiting reply before the next Poll, which is why got still has one
    // entry.
    EXPECT_TRUE(fake.Complete(held, {"no route", 0, ""}));
    EXPECT_FALSE(fake.Complete(held, {"", 200, "twice"}));
    fake.CancelAll();
    fake.Poll();
    EXPECT_EQ(got.size(), 1u);
    // Requests are recorded when posted and stay in the list after being completed or cancelled.
    ASSERT_EQ(fake.Requests().size(), 3u);
    EXPECT_EQ(fake.Requests()[0].request.body, "x=1");
    EXPECT_EQ(fake.Requests()[0].request.contentType, "t");
}

}  // namespace
}  // namespace mw
