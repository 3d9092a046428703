/*
 * Covers problem reports and account deletion, from the player's request to what is left in
 * storage and in the outgoing mail. Guest and Registered build players through the same scripts a
 * game client calls, and the small helpers send one request or read one count. The tests then move
 * the fixture's clock to reach the hourly limit and the fourteen-day wait. Deletion is run in two
 * ways: by calling ProcessDue directly, and by starting the server program with
 * --process-deletions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "server/AccountDeletion.h"
#include "server/ActivityText.h"
#include "server/RaceRecord.h"
#include "tests/server/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

constexpr int64_t kDay = 24 * 3600;

// Creates a guest over HTTP as it is constructed; the fixture must outlive the call but is not
// kept.
struct Guest {
    explicit Guest(ServerFixture& f) {
        const JSONObject j = f.Post(ServerFixture::WithEnvelope("createGuest.php", "")).json;
        tok = json::GetString(j, "tok");
        uid = json::GetInt64(j, "uid");
    }
    std::string tok;
    int64_t uid = 0;
};

// Both texts are encoded for the form body, so spaces, brackets and non-ASCII letters arrive
// unchanged.
ServerFixture::Result Report(ServerFixture& f, const std::string& tok,
                             const std::string& description, const std::string& report = "") {
    return f.Post(ServerFixture::WithEnvelope("sendBugReport.php", tok),
                  "description=" + ServerFixture::Encode(description) +
                      "&report=" + ServerFixture::Encode(report));
}

ServerFixture::Result AskDeletion(ServerFixture& f, const std::string& tok) {
    return f.Post(ServerFixture::WithEnvelope("request-platform-data-delete-logged-in.php", tok));
}

int64_t StoredReports(ServerFixture& f, int64_t uid) {
    // Counting from time 0 takes in every stored report of the player.
    return f.Server().GetStorage().Begin(TransactionMode::Read)->CountBugReportsSince(uid, 0);
}

GameServerConfig WithSupport(const std::string& address) {
    GameServerConfig config = ServerFixture::Cheap();
    config.settings.supportEmail = address;
    return config;
}

TEST(BugReports, MoreThanFourCharactersAreKeptAndMailedToSupport) {
    ServerFixture f(WithSupport("help@marrowind.test"));
    Guest g(f);
    struct Case {
        std::string description;
        bool kept;
    };
    const Case cases[] = {
        {"abcd", false},
        {"  abcd \t", false},  // the spaces around do not count
        {"abcde", true},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9", true},  // five letters in ten bytes
        {std::string(4001, 'x'), false},
    };
    int64_t kept = 0;
    for (const Case& c : cases) {
        const auto r = Report(f, g.tok, c.description);
        EXPECT_EQ(json::Has(r.json, "success"), c.kept) << c.description.substr(0, 20);
        EXPECT_TRUE(json::Has(r.json, "messages")) << r.body;  // told either way
        // A running total: rows and mails are both compared with it after each case, so a refused
        // report that was stored or mailed anyway would show at once.
        kept += c.kept ? 1 : 0;
        EXPECT_EQ(StoredReports(f, g.uid), kept);
        EXPECT_EQ(static_cast<int64_t>(f.Mails().size()), kept);
    }

    // Two JSON objects back to back are not one valid document, so the report has to be passed on
    // as plain text.
    const std::string bets = R"({"betID":7,"betType":1}{"betID":9,"betType":2})";
    ASSERT_TRUE(
        json::Has(Report(f, g.tok, "The slips froze [race ver: 1.6]", bets).json, "success"));
    const std::string mail = f.Mails().back();
    // rfind with position 0 matches at the very start only, so the mail must begin with this
    // header.
    EXPECT_EQ(mail.rfind("To: help@marrowind.test\r\n", 0), 0u) << mail;
    EXPECT_NE(mail.find("from player " + std::to_string(g.uid)), std::string::npos) << mail;
    EXPECT_NE(mail.find("The slips froze [race ver: 1.6]"), std::string::npos) << mail;
    EXPECT_NE(mail.find(bets), std::string::npos) << mail;
}

TEST(BugReports, NeedASessionAndAreLimitedPerHour) {
    ServerFixture f;
    // An empty token means no session, and the reply says so under its own key.
    EXPECT_TRUE(json::Has(Report(f, "", "Nothing works here").json, "sesslost"));
    Guest g(f);
    // Ten reports use up the hour's allowance, and the eleventh is refused.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(
            json::Has(Report(f, g.tok, "Report number " + std::to_string(i)).json, "success"));
    }
    EXPECT_FALSE(json::Has(Report(f, g.tok, "One report too many").json, "success"));
    // One second more than an hour puts all ten reports outside the window.
    f.Clock().Advance(3601);
    EXPECT_TRUE(json::Has(Report(f, g.tok, "An hour later again").json, "success"));
    // Ten and the late one; the refused report was not stored.
    EXPECT_EQ(StoredReports(f, g.uid), 11);
}

// A registered player with everything deletion touches: an account, a push token, a bet, a
// problem report and a line in the activity feed.
struct Registered {
    // The order matters: the guest becomes an account, the mailed link activates it, and the
    // password login then gives the session that the push token, the report and the bet are sent
    // with.
    explicit Registered(ServerFixture& f) : g(f) {
        const auto created = f.Post(ServerFixture::WithEnvelope("createUser.php", g.tok),
                                    "pw=secret%20hound&un=Deletable%20Hound&em=del%40example.com");
        EXPECT_EQ(json::GetInt(created.json, "success"), 1) << created.body;
        const std::string link = f.LastLink();
        EXPECT_EQ(f.Page("/account/activate", "t=" + ServerFixture::TokenOf(link)).status, 200);
        const auto login = f.Post(ServerFixture::WithEnvelope("login-password.php", ""),
                                  "un=del%40example.com&pw=secret%20hound");
        // This is the token of the password login, separate from the guest's in g.tok; the
        // deletion test uses this one.
        tok = json::GetString(login.json, "tok");
        EXPECT_FALSE(tok.empty()) << login.body;
        f.Post(ServerFixture::WithEnvelope("setFirebaseToken.php?ftok=device1&active=1", tok));
        EXPECT_TRUE(json::Has(Report(f, tok, "Please look at this").json, "success"));

        f.Server().Tick();
        const JSONObject races = f.Post(ServerFixture::WithEnvelope("getRaces.php", tok)).json;
        for (const auto& r : json::GetArray(races, "races")) {
            // Takes the first race that is open for bets. If there is none, betId stays 0 and the
            // check after the loop fails.
            if (json::GetInt(r, "st") == kRaceBetting) {
                const auto bet = f.Post(ServerFixture::WithEnvelope(
                    "makeBet.php?r=" + json::GetString(r, "id") + "&bt=1&s1=3&a=10", tok));
                betId = json::GetInt64(bet.json, "success");
                break;
            }
        }
        EXPECT_GT(betId, 0);
        // Written straight to storage, so that the feed surely holds a line with a link to this
        // player, whose name deletion has to take out.
        auto tx = f.Server().GetStorage().Begin(TransactionMode::Write);
        tx->InsertActivity(f.Clock().Now(), ActivityText::PlayerLink(g.uid, "Deletable Hound") +
                                                " won <sprite=0>2,000 on race 1");
        tx->Commit();
    }
    Guest g;
    std::string tok;
    int64_t betId = 0;
};

TEST(AccountDeletion, IsAskedOnceAndCarriedOutAfterFourteenDays) {
    ServerFixture f;
    Registered p(f);
    Logger log((f.DbPath() + ".deletions.log"));
    Storage& storage = f.Server().GetStorage();
    const ServerSettings& settings = f.Server().Settings();

    // The date of the first request; the deadlines below are counted from it, not from the repeat
    // three days later.
    const int64_t asked = f.Clock().Now();
    EXPECT_EQ(json::GetInt64(AskDeletion(f, p.tok).json, "requested"), asked);
    f.Clock().Advance(3 * kDay);
    const auto again = AskDeletion(f, p.tok);
    EXPECT_EQ(json::GetInt(again.json, "success"), 1);
    EXPECT_EQ(json::GetInt64(again.json, "requested"), asked) << "a repeat keeps the first date";

    // Read after the bet was made, so the comparison below shows whether deletion itself touched
    // the balance.
    const int64_t cashBefore =
        json::GetInt64(f.Post(ServerFixture::WithEnvelope("login-token.php", p.tok)).json, "cash");
    // One second short of fourteen days, passed as an argument while the clock stays at day three:
    // nothing is due and the player can still sign in.
    EXPECT_EQ(AccountDeletion::ProcessDue(storage, settings, asked + 14 * kDay - 1, log).done, 0);
    EXPECT_FALSE(
        json::Has(f.Post(ServerFixture::WithEnvelope("login-token.php", p.tok)).json, "fail"));

    // Exactly fourteen days after the request it is due, so the limit is inclusive.
    f.Clock().Set(asked + 14 * kDay);
    const auto result = AccountDeletion::ProcessDue(storage, settings, f.Clock().Now(), log);
    EXPECT_EQ(result.done, 1);
    EXPECT_EQ(result.failed, 0);

    // Nobody can sign in as the player any more: sessions and the account are gone.
    EXPECT_TRUE(
        json::Has(f.Post(ServerFixture::WithEnvelope("login-token.php", p.tok)).json, "fail"));
    EXPECT_TRUE(json::Has(f.Post(ServerFixture::WithEnvelope("login-password.php", ""),
                                 "un=del%40example.com&pw=secret%20hound")
                              .json,
                          "fail"));
    {
        // The block ends this read transaction before the requests that follow.
        auto tx = storage.Begin(TransactionMode::Read);
        EXPECT_FALSE(tx->FindAccount(p.g.uid));
        EXPECT_EQ(tx->CountBugReportsSince(p.g.uid, 0), 0);
        // The money records stay, under the bare id.
        const auto player = tx->FindPlayer(p.g.uid);
        // The player row remains with an empty name, so the bet still has an owner to point at.
        ASSERT_TRUE(player);
        EXPECT_EQ(player->name, "");
        EXPECT_EQ(player->cash, cashBefore);
        const auto bet = tx->FindBet(p.betId);
        ASSERT_TRUE(bet);
        EXPECT_EQ(bet->uid, p.g.uid);
        const auto feed = tx->RecentActivity(f.Clock().Now(), 20);
        ASSERT_FALSE(feed.empty());
        // The link that held the name has become "A player", and the rest of the line is kept.
        EXPECT_EQ(feed.front(), "A player won <sprite=0>2,000 on race 1");
        EXPECT_FALSE(tx->FindPlayerByName("Deletable Hound"));
    }
    // The e-mail address and the name are free for a new account.
    Guest other(f);
    EXPECT_EQ(json::GetInt(f.Post(ServerFixture::WithEnvelope("createUser.php", other.tok),
                                  "pw=another%20pass&un=Deletable%20Hound&em=del%40example.com")
                               .json,
                           "success"),
              1);
    EXPECT_EQ(AccountDeletion::ProcessDue(storage, settings, f.Clock().Now() + kDay, log).done, 0)
        << "a request is carried out once";
}

TEST(AccountDeletion, TheServerCommandCarriesOutDueRequests) {
    ServerFixture f;
    Guest g(f);
    // A plain guest, without an e-mail address or password, can ask for deletion as well.
    ASSERT_EQ(json::GetInt(AskDeletion(f, g.tok).json, "success"), 1);
    // The server lets go of the database before another process works on the same file.
    f.StopServer();
    // The command runs on the wall clock, long after the fixture's start date.
    const std::string command = std::string(MARROWIND_SERVER_EXE) + " --db '" + f.DbPath() +
                                "' --log '" + f.DbPath() + ".cmd.log' --process-deletions";
    std::string out;
    {
        // The pointer's deleter is pclose, which waits for the command to end. Leaving the block
        // therefore means that its work is finished before the database is looked at.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        std::array<char, 256> buffer{};
        // Reads until the command closes its output; longer lines arrive in pieces and are joined
        // again.
        while (fgets(buffer.data(), buffer.size(), pipe.get())) {
            out += buffer.data();
        }
    }
    // The whole output is compared, so any further line on standard output fails the test.
    EXPECT_EQ(out, "1 account deletion carried out\n");
    auto tx = f.Server().GetStorage().Begin(TransactionMode::Read);
    // With the largest possible time, every open request would count as due, so an empty list
    // means that none is left.
    EXPECT_TRUE(tx->DueDeletions(std::numeric_limits<int64_t>::max()).empty());
}

}  // namespace
}  // namespace mw::server
