/*
 * Checks that a server stays quick for new clients while others stall, and that it turns away
 * those who send too slowly, too much or nothing at all. The tests write requests to raw
 * connections piece by piece, built from one login request whose head a test may leave unfinished.
 * Deadlines are set long or short through the configuration, depending on whether a test wants
 * connections kept or dropped. Most tests use a ServerFixture; the one that measures memory starts
 * a server process of its own.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using namespace std::chrono_literals;
using testing::RawConnection;
using testing::ServerFixture;
using Clock = std::chrono::steady_clock;

// The login itself fails, yet the answer has status 200 with "fail" in its body. Any other status
// therefore comes from the HTTP limits and not from the script.
const std::string kTokenLogin = "/app/login-token.php?ver=1.6&pfrm=1&tok=00";

// Extra header lines must bring their own line ends. The blank line that finishes the head is left
// to the caller, and without it the server goes on waiting.
std::string PostHead(const std::string& extra = "") {
    return "POST " + kTokenLogin + " HTTP/1.1\r\nHost: t\r\n" + extra;
}

// Raises the soft limit as far as the hard one allows, which needs no privileges. The 400
// connections below need a descriptor for each end that this process holds, so a low default could
// run out.
void RaiseFileLimit(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Measured on the steady clock, so setting the system time during a test can't distort it.
int64_t MillisSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

GameServerConfig WithLimits(int64_t deadlineMs, int64_t idleMs) {
    GameServerConfig config = ServerFixture::Cheap();
    config.http.requestDeadlineMs = deadlineMs;
    config.http.idleTimeoutMs = idleMs;
    return config;
}

TEST(HttpLimits, IdleAndSlowConnectionsDoNotHoldUpANewClient) {
    RaiseFileLimit(4096);
    // A minute for both limits keeps either from closing a connection while the test still counts
    // on it.
    ServerFixture f(WithLimits(60'000, 60'000));
    std::vector<std::unique_ptr<RawConnection>> idle;
    std::vector<std::unique_ptr<RawConnection>> slow;
    const std::string request = PostHead("\r\n");
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection>(f.Server().Port()));
        ASSERT_TRUE(idle.back()->Send(request));
        ASSERT_EQ(RawConnection::StatusOf(idle.back()->ReadResponse()), 200) << i;
        slow.push_back(std::make_unique<RawConnection>(f.Server().Port()));
        // One byte is enough to start a request without finishing it. The rest is therefore taken
        // from the second byte on.
        ASSERT_TRUE(slow.back()->Send("P"));
    }
    // The slow ones go on trickling, a byte each round, while a new client is served.
    const std::string rest = request.substr(1);
    for (size_t round = 0; round < 3; ++round) {
        for (auto& c : slow) {
            // Round 0 sends "O", round 1 "S" and round 2 "T", which is why the requests are
            // completed from the fourth byte of the rest.
            ASSERT_TRUE(c->Send(rest.substr(round, 1)));
        }
        auto client = f.NewClient();
        const auto start = Clock::now();
        const auto res = client->Post("/app/createGuest.php?ver=1.6&pfrm=1", "",
                                      "application/x-www-form-urlencoded");
        const int64_t took = MillisSince(start);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // With 400 connections held open, a server that waited on even one of them would need far
        // more than this.
        EXPECT_LT(took, 100) << "round " << round;
    }
    // Every one of them is still open and served when it finishes its request.
    for (auto& c : slow) {
        ASSERT_TRUE(c->Send(rest.substr(3)));
    }
    for (size_t i = 0; i < slow.size(); ++i) {
        EXPECT_EQ(RawConnection::StatusOf(slow[i]->ReadResponse()), 200) << i;
        // A second request on the same connection shows that it was kept alive, not just accepted.
        ASSERT_TRUE(idle[i]->Send(request));
        EXPECT_EQ(RawConnection::StatusOf(idle[i]->ReadResponse()), 200) << i;
    }
}

TEST(HttpLimits, WholeRequestDeadlineAndIdleTimeout) {
    // The trickle's pauses of 50 ms are well below the idle limit of 300 ms, so only the request
    // deadline of 600 ms can end that connection.
    ServerFixture f(WithLimits(600, 300));
    const int port = f.Server().Port();
    // Trickling a byte every 50 ms keeps no connection open past the request deadline.
    {
        RawConnection c(port);
        const std::string request = PostHead();
        const auto start = Clock::now();
        size_t sent = 0;
        // The 3000 ms only keep the test from running on if the server never reacts.
        while (MillisSince(start) < 3000 && !c.HasData()) {
            // The result of sending is ignored since the server may close at any moment. By 600 ms
            // about a dozen bytes are out, still within the request line.
            c.Send(request.substr(sent++ % request.size(), 1));
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_TRUE(c.ClosedWithin(100ms));
        EXPECT_GE(MillisSince(start), 550);
        EXPECT_LT(MillisSince(start), 1500);
    }
    // A kept-alive connection closes after the idle time, one that never sends anything too.
    for (const bool answeredFirst : {true, false}) {
        RawConnection c(port);
        if (answeredFirst) {
            ASSERT_TRUE(c.Send(PostHead("\r\n")));
            ASSERT_EQ(RawConnection::StatusOf(c.ReadResponse()), 200);
        }
        // The time counts from the end of the answer, or from connecting if nothing was sent.
        const auto start = Clock::now();
        EXPECT_TRUE(c.ClosedWithin(2000ms)) << answeredFirst;
        EXPECT_GE(MillisSince(start), 200) << answeredFirst;
        EXPECT_LT(MillisSince(start), 1200) << answeredFirst;
    }
}

TEST(HttpLimits, BodylessPostIsAnsweredAtOnce) {
    ServerFixture f;  // default deadlines: a wait for a body would take seconds
    RawConnection c(f.Server().Port());
    // Without a length or a chunked encoding a request has no body, even if it names a content
    // type. Both go over one connection, so the first answer must also leave it open.
    for (const std::string& request :
         {PostHead("\r\n"), PostHead("Content-Type: application/x-www-form-urlencoded\r\n\r\n")}) {
        const auto start = Clock::now();
        ASSERT_TRUE(c.Send(request));
        const std::string response = c.ReadResponse(3s);
        EXPECT_EQ(RawConnection::StatusOf(response), 200) << response;
        EXPECT_NE(response.find("\"fail\""), std::string::npos) << response;
        EXPECT_LT(MillisSince(start), 500);
    }
}

std::string Chunked(size_t bytes) {
    std::string body;
    // "a=" and 4094 letters are 4096 bytes, the 0x1000 written before each chunk. The size is
    // rounded up to whole chunks: 60 KiB are 15 and 68 KiB are 17.
    const std::string chunk = "a=" + std::string(4094, 'b');
    for (size_t sent = 0; sent < bytes; sent += chunk.size()) {
        body += "1000\r\n" + chunk + "\r\n";
    }
    return body + "0\r\n\r\n";
}

TEST(HttpLimits, RefusesOversizedHeadersAndBodies) {
    ServerFixture f;
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    std::string manyHeaders;
    for (int i = 0; i < 20'000; ++i) {
        manyHeaders += "X-" + std::to_string(i) + ": v\r\n";
    }
    std::string hundredOne;
    for (int i = 0; i < 101; ++i) {
        hundredOne += "X-" + std::to_string(i) + ": v\r\n";
    }
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // The pairs close in on each limit from both sides. Cutting the 101 headers before "X-96:"
    // leaves X-0 to X-95, which are 96 besides Host. The 1 GiB body is only announced, so it has
    // to be refused from its header alone.
    const std::vector<Case> cases = {
        {"20,000 headers", PostHead(manyHeaders + "\r\n"), 431},
        {"101 small headers", PostHead(hundredOne + "\r\n"), 431},
        {"one header of 17 KiB", PostHead("X-Big: " + std::string(17 * 1024, 'x') + "\r\n\r\n"),
         431},
        {"96 headers", PostHead(hundredOne.substr(0, hundredOne.find("X-96:")) + "\r\n"), 200},
        {"chunked body of 68 KiB",
         PostHead(form + "Transfer-Encoding: chunked\r\n\r\n") + Chunked(68 * 1024), 413},
        {"chunked body of 60 KiB",
         PostHead(form + "Transfer-Encoding: chunked\r\n\r\n") + Chunked(60 * 1024), 200},
        {"announced body of 1 GiB", PostHead(form + "Content-Length: 1073741824\r\n\r\n"), 413},
        {"not HTTP", "HELLO\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        RawConnection conn(f.Server().Port());
        // Sending may fail halfway when the server refuses early. What counts is the answer read
        // afterwards.
        conn.Send(c.request);
        const std::string response = conn.ReadResponse();
        EXPECT_EQ(RawConnection::StatusOf(response), c.status) << c.what << ": " << response;
    }
    f.StopServer();
    // The space in front keeps the search from matching the end of a longer number.
    EXPECT_NE(f.LogText().find(" 431"), std::string::npos);
}

// Eight clients each sending a chunked body of 64 MiB at once: every one is refused and the
// server's memory stays where it was.
TEST(HttpLimits, HugeChunkedBodiesLeaveMemoryFlat) {
    // A separate process keeps the senders' own buffers out of the memory measured.
    testing::ServerProcess server;
    ASSERT_GT(server.Port(), 0);
    {
        // One request beforehand puts what the server allocates on first use into the starting
        // figure.
        RawConnection warm(server.Port());
        warm.Send(PostHead("\r\n"));
        ASSERT_EQ(RawConnection::StatusOf(warm.ReadResponse()), 200);
    }
    const long before = server.PeakRssKiB();
    std::vector<std::thread> senders;
    // Each thread writes only its own element, and the vector keeps its size, so no lock is
    // needed. The values are read after the joins.
    std::vector<int> statuses(8, 0);
    for (size_t i = 0; i < statuses.size(); ++i) {
        senders.emplace_back([&, i] {
            RawConnection c(server.Port());
            c.Send(
                PostHead("Content-Type: application/x-www-form-urlencoded\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n"));
            const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
            // 1024 chunks of 0x10000 bytes make 64 MiB. The loop stops as soon as an answer is
            // waiting.
            for (int n = 0; n < 1024 && !c.HasData(); ++n) {
                if (!c.Send(chunk)) {
                    break;
                }
            }
            statuses[i] = RawConnection::StatusOf(c.ReadResponse());
        });
    }
    for (auto& t : senders) {
        t.join();
    }
    for (size_t i = 0; i < statuses.size(); ++i) {
        EXPECT_EQ(statuses[i], 413) << i;
    }
    // The peak doesn't go down again, so a short spike would count too. Holding all the bodies
    // would take 8 * 64 = 512 MiB against the 32 allowed.
    EXPECT_LT(server.PeakRssKiB() - before, 32 * 1024) << "peak before " << before << " KiB";
}

}  // namespace
}  // namespace mw::server
