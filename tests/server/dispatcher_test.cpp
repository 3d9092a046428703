/*
 * Sends script calls straight to an ApiDispatcher and checks how it treats sessions, client
 * versions, failing handlers and odd names. The fixture joins it to a SQLite database and a log in
 * a temporary directory and to a clock that the tests move by hand. A test usually gets a token
 * from createGuest.php, puts it in the query of a later call and reads the parsed JSON reply. What
 * a handler did shows in the paid_ counter and in the stored player, which login-token.php reads
 * back.
 */
#include <gtest/gtest.h>

#include "server/ApiDispatcher.h"
#include "server/ManualClock.h"
#include "server/SessionTokens.h"
#include "server/handlers/AccountHandlers.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

// The pipeline without HTTP, with one extra script that needs a session and pays the player.
class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest()
        : storage_((dir_.Path() / "d.db").string()),
          log_((dir_.Path() / "d.log").string()),
          dispatcher_(storage_, clock_, router_, settings_, log_) {
        SessionTokens::Init();
        RegisterAccountHandlers(router_);
        router_.Add(ScriptBase::App, "pay.php",
                    {[this](RequestContext& ctx) {
                         // Counts handler runs, so a test can tell that a refused request never
                         // got as far as the handler.
                         ++paid_;
                         PlayerRecord p = *ctx.player;
                         p.cash += 250;
                         ctx.tx.UpdatePlayer(p);
                         ctx.reply["success"] = 1;
                     },
                     true, TransactionMode::Write});
    }

    JSONObject Call(const std::string& script, const std::string& query) {
        const ApiResponse r = dispatcher_.Handle(ScriptBase::App, script, query, "", "");
        // Refusals such as sesslost and fatal_error also arrive with status 200, so the test that
        // expects 500 calls Handle itself.
        EXPECT_EQ(r.status, 200) << r.body;
        return json::Parse(r.body);
    }

    std::string NewGuest() { return json::GetString(Call("createGuest.php", "ver=1.6"), "tok"); }

    // Members are built in this order: the database and log paths need dir_, and dispatcher_ takes
    // the five members before it. Destruction runs in reverse, so the directory outlives the
    // database and the log.
    testing::TempDir dir_;
    ManualClock clock_{1'700'000'000};
    SqliteStorage storage_;
    Logger log_;
    Router router_;
    ServerSettings settings_;
    ApiDispatcher dispatcher_;
    int paid_ = 0;
};

TEST_F(DispatcherTest, SessionScriptReportsOnlyTheFieldsThatChanged) {
    const std::string tok = NewGuest();
    const JSONObject reply = Call("pay.php", "tok=" + tok + "&ver=1.6");
    EXPECT_EQ(paid_, 1);
    EXPECT_EQ(json::GetInt(reply, "success"), 1);
    // A guest starts with 1000 cash and pay.php adds 250; the reply carries cash as a string.
    EXPECT_EQ(reply["cash"], "1250");
    EXPECT_FALSE(json::Has(reply, "tokens"));
    EXPECT_FALSE(json::Has(reply, "uname"));
    EXPECT_EQ(json::GetInt64(reply, "time"), clock_.Now());
}

TEST_F(DispatcherTest, UnknownMalformedOrExpiredTokenLosesTheSession) {
    const std::string tok = NewGuest();
    for (const std::string& query : std::vector<std::string>{
             "ver=1.6", "tok=&ver=1.6", "tok=zz&ver=1.6",
             "tok=" + std::string(64, 'a') + "&ver=1.6", "tok=" + tok + "x&ver=1.6"}) {
        const JSONObject reply = Call("pay.php", query);
        EXPECT_TRUE(json::Has(reply, "sesslost")) << query;
        EXPECT_TRUE(json::Has(reply, "time"));
    }
    EXPECT_EQ(paid_, 0);

    // Moving the clock by exactly the lifetime is enough: the session is over at that second, not
    // one later.
    clock_.Advance(settings_.sessionLifetime);
    EXPECT_TRUE(json::Has(Call("pay.php", "tok=" + tok + "&ver=1.6"), "sesslost"));
    EXPECT_TRUE(json::Has(Call("login-token.php", "tok=" + tok + "&ver=1.6"), "fail"));
    EXPECT_EQ(paid_, 0);
}

TEST_F(DispatcherTest, UsingASessionKeepsItAlive) {
    const std::string tok = NewGuest();
    // Used every 60 days, a session with a 90-day life never runs out.
    for (int i = 0; i < 4; ++i) {
        clock_.Advance(60LL * 24 * 3600);
        EXPECT_TRUE(json::Has(Call("pay.php", "tok=" + tok + "&ver=1.6"), "success")) << i;
    }
}

TEST_F(DispatcherTest, VersionCheckComesBeforeTheSession) {
    // None of these queries has a token, so a session check that ran first would answer sesslost.
    // 1.60 and 1.6x rule out comparing versions as numbers or by prefix.
    for (const std::string query : {"ver=1.5", "", "ver=1.60", "ver=1.6x"}) {
        const JSONObject reply = Call("pay.php", query);
        EXPECT_TRUE(json::Has(reply, "fatal_error")) << query;
        EXPECT_FALSE(json::Has(reply, "sesslost"));
        const auto msg = json::GetString(reply["messages"][0], "msg");
        EXPECT_NE(msg.find("update"), std::string::npos) << msg;
    }
    EXPECT_EQ(paid_, 0);
}

TEST_F(DispatcherTest, FailingHandlerRollsBackAndAnswers500) {
    const std::string tok = NewGuest();
    router_.Add(ScriptBase::App, "broken.php",
                {[](RequestContext& ctx) {
                     PlayerRecord p = *ctx.player;
                     p.cash = 999'999;
                     ctx.tx.UpdatePlayer(p);
                     throw std::runtime_error("boom");
                 },
                 true, TransactionMode::Write});
    const ApiResponse r =
        dispatcher_.Handle(ScriptBase::App, "broken.php", "tok=" + tok + "&ver=1.6", "", "");
    EXPECT_EQ(r.status, 500);
    // The handler had written 999,999 before it threw, so 1000 shows that the update was undone.
    EXPECT_EQ(Call("login-token.php", "tok=" + tok + "&ver=1.6")["cash"], "1000");
}

TEST_F(DispatcherTest, NamesWithQuotesAndSqlAreStoredAsTheyStand) {
    const std::string tok = NewGuest();
    const std::string name = "Rob'); DROP TABLE players;-- \"Tables\" \\ \xE2\x82\xAC";
    {
        auto tx = storage_.Begin(TransactionMode::Write);
        // The session is looked up by the hash of the token, not by the token itself.
        auto session = tx->FindSession(*SessionTokens::Hash(tok));
        PlayerRecord p = *tx->FindPlayer(session->uid);
        p.name = name;
        tx->UpdatePlayer(p);
        tx->Commit();
    }
    EXPECT_EQ(Call("login-token.php", "tok=" + tok + "&ver=1.6")["uname"], name);
    EXPECT_FALSE(NewGuest().empty());  // the players table is still there
}

}  // namespace
}  // namespace mw::server
