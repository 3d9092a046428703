/*
 * Tests how account creation, sign-in and password reset behave under misuse: probing for known
 * addresses, using up another player's limits, mass sign-ups and reading the server's files. Most
 * tests drive an in-process ServerFixture, where time for the limits moves only with the manual
 * clock. The flood test starts the real executable instead, because it needs the memory figures of
 * a separate process. Replies are compared through WithoutTime, and durations through the medians
 * of many TimeMs samples.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;
using Clock = std::chrono::steady_clock;

// CreateUser and the flood send this same password already form-encoded, as correct+horse+1.
constexpr const char* kPassword = "correct horse 1";

// Name and email go into the form body as they stand, so callers write + for a space and may write
// %40 for @. The empty token means that no session is attached.
ServerFixture::Result CreateUser(ServerFixture& f, const std::string& name,
                                 const std::string& email) {
    return f.Post(ServerFixture::WithEnvelope("createUser.php", ""),
                  "pw=correct+horse+1&un=" + name + "&em=" + email + "&sub=0");
}

// Works on a copy, so the caller's reply keeps its time field.
JSONObject WithoutTime(JSONObject j) {
    j.erase("time");
    return j;
}

// A median keeps one stalled request from shifting the result. For an even count it takes the
// upper middle sample, so 12 samples give the seventh smallest. The list must not be empty.
double MedianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Uses the steady clock, which does not jump when the system time is set. The call hands its own
// result out through what it captures by reference.
template <typename Call>
double TimeMs(Call&& call) {
    const auto start = Clock::now();
    call();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A taken address gets the answer of a fresh one, in about the same time; its owner gets a mail
// without a link, and no second account is made. The same holds for a reset that matches or
// not.
TEST(AccountAbuse, TakenAndFreshAddressesLookAlike) {
    ServerFixture f;
    ASSERT_EQ(json::GetInt(CreateUser(f, "Original+Owner", "owner@example.com").json, "success"),
              1);
    std::vector<double> taken;
    std::vector<double> fresh;
    // Each round times one taken and one fresh address, so a change in the machine's load falls on
    // both lists alike.
    for (int i = 0; i < 12; ++i) {
        ServerFixture::Result a;
        ServerFixture::Result b;
        taken.push_back(TimeMs(
            [&] { a = CreateUser(f, "Copycat+" + std::to_string(i), "Owner@example.com"); }));
        fresh.push_back(TimeMs([&] {
            b = CreateUser(f, "Newcomer+" + std::to_string(i),
                           "new" + std::to_string(i) + "@example.com");
        }));
        ASSERT_EQ(WithoutTime(a.json), WithoutTime(b.json)) << a.body << " / " << b.body;
        ASSERT_EQ(a.status, b.status);
    }
    // The gap may be half of the slower median plus 1 ms: medians of 10 and 14 ms differ by 4,
    // under the limit of 8. The fixed part keeps jitter from failing the test when both times are
    // tiny.
    EXPECT_LT(std::abs(MedianMs(taken) - MedianMs(fresh)),
              0.5 * std::max(MedianMs(taken), MedianMs(fresh)) + 1.0);
    size_t toOwner = 0;
    for (const auto& mail : f.Mails()) {
        if (mail.find("To: Owner@example.com") != std::string::npos) {
            ++toOwner;
            EXPECT_EQ(mail.find("/account/"), std::string::npos) << mail;
            EXPECT_NE(mail.find("FORGOT PASSWORD?"), std::string::npos) << mail;
        }
    }
    EXPECT_EQ(toOwner, 12u);
    EXPECT_FALSE(
        f.Server().GetStorage().Begin(TransactionMode::Read)->FindPlayerByName("Copycat 0"));

    std::vector<double> match;
    std::vector<double> miss;
    // More rounds and a tighter bound than above: medians of 1.0 and 1.3 ms differ by 0.3, under
    // 0.25 * 1.3 + 0.2 = 0.525.
    for (int i = 0; i < 40; ++i) {
        ServerFixture::Result a;
        ServerFixture::Result b;
        match.push_back(TimeMs([&] {
            a = f.Post(ServerFixture::WithEnvelope("password-reset.php", ""),
                       "em=owner%40example.com");
        }));
        miss.push_back(TimeMs([&] {
            b = f.Post(ServerFixture::WithEnvelope("password-reset.php", ""),
                       "em=nobody" + std::to_string(i) + "%40example.com");
        }));
        ASSERT_EQ(WithoutTime(a.json), WithoutTime(b.json));
    }
    EXPECT_LT(std::abs(MedianMs(match) - MedianMs(miss)),
              0.25 * std::max(MedianMs(match), MedianMs(miss)) + 0.2)
        << MedianMs(match) << " ms against " << MedianMs(miss) << " ms";
    // Shows that the matching requests really sent a reset link; otherwise both sides could look
    // alike by doing nothing.
    EXPECT_NE(f.LastLink().find("/account/reset?t="), std::string::npos);
}

// uids are public: failed sign-ins under the name "reset:<uid>" must not use up that player's
// reset mails.
TEST(AccountAbuse, FailedSignInsDoNotStopAnotherPlayersReset) {
    ServerFixture f;
    const auto created = CreateUser(f, "Target+Player", "target@example.com");
    ASSERT_EQ(json::GetInt(created.json, "success"), 1);
    const auto uid =
        f.Server().GetStorage().Begin(TransactionMode::Read)->FindPlayerByName("Target Player");
    ASSERT_TRUE(uid);
    // Twelve failures are more than the ten after which sign-ins under one name are refused. %3A
    // is the colon of "reset:<uid>".
    for (int i = 0; i < 12; ++i) {
        f.Post(ServerFixture::WithEnvelope("login-password.php", ""),
               "un=reset%3A" + std::to_string(*uid) + "&pw=wrong");
    }
    const size_t before = f.Mails().size();
    f.Post(ServerFixture::WithEnvelope("password-reset.php", ""), "em=target%40example.com");
    ASSERT_EQ(f.Mails().size(), before + 1);
    EXPECT_NE(f.LastLink().find("/account/reset?t="), std::string::npos);
}

// Guests and registrations are counted per address at the shipped limits; the refusal says
// when to come back.
TEST(AccountAbuse, NewAccountsAreThrottledPerAddress) {
    // Starts from a default config rather than ServerFixture::Cheap() and changes only the
    // hashing, so the limits read from Settings() below are the shipped ones.
    GameServerConfig config;
    config.settings.cheapPasswordHashing = true;
    ServerFixture f(config);
    const ServerSettings& s = f.Server().Settings();
    for (size_t i = 0; i < s.guestsPerAddress; ++i) {
        ASSERT_FALSE(f.NewGuest().empty()) << i;
    }
    const auto guest = f.Post(ServerFixture::WithEnvelope("createGuest.php", ""));
    EXPECT_FALSE(json::Has(guest.json, "tok"));
    EXPECT_NE(guest.body.find("Too many new players from this address"), std::string::npos);

    // These succeed although the guest limit is already used up, so the two kinds of account are
    // counted apart.
    for (size_t i = 0; i < s.registrationsPerAddress; ++i) {
        ASSERT_EQ(json::GetInt(CreateUser(f, "Registrant+" + std::to_string(i),
                                          "r" + std::to_string(i) + "%40example.com")
                                   .json,
                               "success"),
                  1)
            << i;
    }
    const auto refused = CreateUser(f, "One+Too+Many", "late%40example.com");
    EXPECT_EQ(json::GetInt(refused.json, "fail"), 1);
    EXPECT_NE(json::GetString(refused.json, "failMessage").find("Too many new accounts"),
              std::string::npos);
    // Once the window has passed the address may go on.
    f.Clock().Advance(s.creationWindow + 1);
    EXPECT_FALSE(f.NewGuest().empty());
}

TEST(AccountAbuse, SecretsAndPlayerDataAreOwnerOnly) {
    ServerFixture f;
    CreateUser(f, "Private+Person", "private%40example.com");
    f.StopServer();
    const auto dbDir = std::filesystem::path(f.DbPath()).parent_path();
    std::vector<std::filesystem::path> files = {f.DbPath(), f.DbPath() + "-wal",
                                                GameServer::SigningKeyPath(f.DbPath()),
                                                f.Server().GetOutbox().Dir()};
    for (const auto& entry : std::filesystem::directory_iterator(f.Server().GetOutbox().Dir())) {
        files.push_back(entry.path());
    }
    // Four paths are listed by hand, so a fifth proves that the outbox held at least one mail to
    // check.
    ASSERT_GE(files.size(), 5u);
    for (const auto& file : files) {
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
        // 077 covers the permission bits of group and others: mode 0600 leaves 0 and passes, 0640
        // leaves 040 and fails. A folder with 0700 passes too.
        EXPECT_EQ(st.st_mode & 077, 0u) << file << " has mode " << std::oct << (st.st_mode & 0777);
    }
}

// 64 sign-ups at once against the real hashing (64 MiB each): at most --max-hashes run at a
// time, so the server's peak memory grows by no more than those hashes, and a sign-in meanwhile
// is answered within a second.
TEST(AccountAbuse, SignUpFloodKeepsMemoryBoundedAndSignInsMoving) {
    testing::ServerProcess server(
        {"--max-hashes", "2", "--dev-account", std::string("dev@example.com:") + kPassword});
    ASSERT_GT(server.Port(), 0);
    const long before = server.PeakRssKiB();  // includes the development account's hash
    std::atomic<bool> go{false};
    std::vector<std::thread> flood;
    for (int i = 0; i < 64; ++i) {
        flood.emplace_back([&, i] {
            httplib::Client c("127.0.0.1", server.Port());
            // Sign-ups queue behind one another for a hash, so the late ones need a long read
            // timeout.
            c.set_read_timeout(30);
            // Threads wait here until all 64 exist, so the requests go out together and not at the
            // pace of thread creation.
            while (!go) {
                std::this_thread::yield();
            }
            c.Post("/app/createUser.php?ver=1.6&pfrm=1",
                   "pw=correct+horse+1&un=Flooder+" + std::to_string(i) + "&em=f" +
                       std::to_string(i) + "%40example.com",
                   "application/x-www-form-urlencoded");
        });
    }
    go = true;
    // Gives the flood a head start, so that the sign-in arrives while sign-ups are still being
    // worked on.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    httplib::Client client("127.0.0.1", server.Port());
    std::string signIn;
    const double took = TimeMs([&] {
        auto res = client.Post("/app/login-password.php?ver=1.6&pfrm=1",
                               "un=dev%40example.com&pw=correct+horse+1",
                               "application/x-www-form-urlencoded");
        // A failed request leaves an empty body, which then fails the token check instead of
        // dereferencing an empty result.
        signIn = res ? res->body : "";
    });
    // Joined before the memory is read, so that the peak covers every sign-up. A thread destroyed
    // unjoined would also end the program.
    for (auto& t : flood) {
        t.join();
    }
    EXPECT_NE(signIn.find("\"tok\""), std::string::npos) << signIn;
    EXPECT_LT(took, 1000.0);
    const long grown = server.PeakRssKiB() - before;
    // Two hashes of 64 MiB plus 32 MiB for everything else, 163840 KiB in all. 64 hashes at once
    // would need about 4 GiB.
    EXPECT_LT(grown, 2 * 64 * 1024 + 32 * 1024) << "peak grew by " << grown << " KiB";
}

}  // namespace
}  // namespace mw::server
