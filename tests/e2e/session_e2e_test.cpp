/*
 * Drives the game client over real HTTP and checks how RequestAPI builds its URLs and what it does
 * with each kind of reply. Three tests run the real game server; the others script replies on a
 * StubServer or aim at a port where nothing listens. The server side comes up before StartClient,
 * which needs its address, and the test then pumps frames until the reply has been handled.
 * Callbacks leave their results in locals, and the checks read those along with the recorded URLs,
 * the player and the static message and overlay state.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <regex>
#include <set>
#include <string>

#include "core/Utils.h"
#include "engine/draw/Text.h"
#include "race_view/RaceScene.h"
#include "tests/e2e/session_fixture.h"

namespace mw::e2e {
namespace {

// Puts a backslash before each regex metacharacter, so a literal URL can be joined to a pattern:
// "createGuest.php?tok=" becomes "createGuest\.php\?tok=". In the replacement, $& stands for the
// matched character.
std::string Escape(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.?*+^$()\[\]{}|\\/])"), R"(\$&)");
}

TEST_F(SessionFixture, GuestSignInAndEnvelopeAgainstTheGameServer) {
    StartServer();
    StartClient();
    ASSERT_EQ(SceneName(), "Auth");
    SignInAsGuest();
    ASSERT_EQ(http->sent.size(), 1u);
    // Before sign-in the envelope carries an empty tok. The value of chc is not fixed, so it is
    // matched as a run of digits while the rest of the URL must agree exactly.
    EXPECT_TRUE(std::regex_match(
        http->sent[0].url,
        std::regex(Escape(ServerUrl() + "/app/createGuest.php?tok=&ver=1.6&pfrm=1&chc=") +
                   "[0-9]+")))
        << http->sent[0].url;
    EXPECT_FALSE(Loading::IsShown());
    const std::string token = player().auth_token;
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}"))) << token;
    EXPECT_GT(player().uid, 0);
    EXPECT_EQ(player().cash, 1000);
    EXPECT_EQ(player().tokens, 10);
    EXPECT_EQ(player().name, "Guest" + std::to_string(player().uid));
    EXPECT_NE(Utils::sync(), 0);  // the server's clock is a manual one, far from ours

    // The session rides in the envelope: the server knows the player by it. A script with its
    // own query gets "&" before the envelope.
    bool signedIn = false;
    // A script with its own query tests the other separator: the first request had none, so its
    // envelope began with "?".
    gm().RequestAPI("login-token.php?again=1", [&](const JSONObject& reply) {
        signedIn =
            json::GetInt(reply, "success") == 1 && json::GetInt64(reply, "uid") == player().uid;
    });
    ASSERT_TRUE(PumpUntil([&] { return gm().RequestsInFlight() == 0; }));
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(std::regex_match(
        http->sent[1].url, std::regex(Escape(ServerUrl() + "/app/login-token.php?again=1&tok=" +
                                             token + "&ver=1.6&pfrm=1&chc=") +
                                      "[0-9]+")))
        << http->sent[1].url;

    // A token the server does not know is refused with its marker, not a lost session.
    player().auth_token = std::string(64, 'a');
    // Sixty-four times "a" has the same shape as a real token, so the refusal comes from the
    // lookup and not from a malformed value.
    bool failed = false;
    gm().RequestAPI("login-token.php",
                    [&](const JSONObject& reply) { failed = json::Has(reply, "fail"); });
    PumpUntilIdle();
    EXPECT_TRUE(failed);
    EXPECT_EQ(SceneName(), "Auth");
}

TEST_F(SessionFixture, NoSessionTokenInEitherLog) {
    StartServer();
    StartClient();
    SignInAsGuest();
    // Copied by value, because the createGuest.php call below replaces the token held by the
    // player.
    const std::string token = player().auth_token;
    ASSERT_EQ(token.size(), 64u);
    // Covers a script without a query, one with its own query, and one whose reply brings a new
    // token.
    for (const char* script : {"login-token.php", "login-token.php?x=1", "createGuest.php"}) {
        gm().RequestAPI(script, {});
        PumpUntilIdle();
    }
    // A form that carries the token too.
    RequestForm form;
    form.AddField("tok", token);
    gm().RequestAPI("login-token.php", {}, {}, false, form, false);
    PumpUntilIdle();
    const std::string client = ClientLog();
    const std::string serverLog = ServerLog();
    EXPECT_NE(client.find("login-token.php"), std::string::npos);  // the requests were logged
    EXPECT_NE(client.find("Request Result = "), std::string::npos);
    // Not finding the token means something only because the two finds above showed that requests
    // and results reached this log.
    EXPECT_EQ(client.find(token), std::string::npos);
    EXPECT_EQ(serverLog.find(token), std::string::npos);
    // The second guest's token came back in a reply body that was logged, without its value.
    EXPECT_EQ(client.find(player().auth_token), std::string::npos);
}

TEST_F(SessionFixture, UnsupportedVersionIsFatalAndLeavesOnlyTheMessage) {
    server::GameServerConfig config;
    // The client reports ver=1.6, so a list holding just 9.9 makes the server turn it away.
    config.settings.supportedVersions = {"9.9"};
    StartServer(config);
    StartClient();
    // The race scene is loaded directly, without signing in, so that there is a top bar for the
    // fatal message to hide.
    engine->LoadSceneNow(GameScenes::kRace);
    engine->Step();
    ASSERT_NE(RaceScene::instance, nullptr);
    bool ran = false;
    gm().RequestAPI("createGuest.php", [&](const JSONObject&) { ran = true; });
    PumpUntilIdle();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.header, "Update Required");
    // Without a button the player cannot dismiss the message and play on.
    EXPECT_FALSE(Shown("Popups/GameMessage/Panel/Buttons/Button1"));
    EXPECT_FALSE(Shown("RaceScene/TopBar"));
    EXPECT_FALSE(RaceScene::instance->TransitionEnabled());
    // After the accepted guest sign-in in the first test this was non-zero; a refused reply leaves
    // it at 0.
    EXPECT_EQ(Utils::sync(), 0);
}

TEST_F(SessionFixture, MessagesAndCashAreAppliedBeforeTheCallback) {
    StubServer stub;
    stub.server.Post("/app/getBetWin.php", [](const httplib::Request&, httplib::Response& res) {
        // The raw string keeps \/ as a JSON escape, which the client must read back as a plain
        // slash. Cash comes as the string "1500" and has to end up on screen as "1,500".
        res.set_content(R"({"messages":[{"head":"Winner!","msg":"You collected \/ 500"}],
                            "cash":"1500","success":1})",
                        "application/json");
    });
    StartClient(stub.Url());
    engine->LoadSceneNow(GameScenes::kRace);
    engine->Step();
    bool ran = false;
    // The checks sit inside the callback because the order is what matters: made afterwards, they
    // would also pass if the message and cash were applied too late.
    gm().RequestAPI("getBetWin.php?id=3", [&](const JSONObject&) {
        ran = true;
        EXPECT_TRUE(GameMessage::IsShown());
        EXPECT_EQ(GameMessage::currentMsg.body, "You collected / 500");
        EXPECT_EQ(RaceScene::instance->cashText->GetText(), "1,500");
    });
    // Fails the test if the callback never ran, since the expectations inside it would then go
    // unchecked.
    ASSERT_TRUE(PumpUntil([&] { return ran; }));
}

TEST_F(SessionFixture, LostSessionLoadsSignInAndSkipsTheCallback) {
    StubServer stub;
    stub.server.Post("/app/getKennels.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"sesslost":1})", "application/json");
    });
    StartClient(stub.Url());
    engine->LoadSceneNow(GameScenes::kRace);
    engine->Step();
    bool ran = false;
    gm().RequestAPI("getKennels.php", [&](const JSONObject&) { ran = true; });
    // Waits for the scene change, as the callback that normally marks the end of a request must
    // not run here.
    ASSERT_TRUE(PumpUntil([&] { return SceneName() == "Auth"; }));
    EXPECT_FALSE(ran);
}

TEST_F(SessionFixture, RefusedConnectionOffersRetryWhichResendsWithADoubledEnvelope) {
    int port = 0;
    {
        // The inner scope stops the server and joins its thread before the client starts, leaving
        // just the port number.
        StubServer closed;  // a port that was just free; nothing listens there any more
        port = closed.port;
    }
    StartClient("http://127.0.0.1:" + std::to_string(port));
    gm().RequestAPI("getRaces.php", {}, {}, true, std::nullopt, true);
    ASSERT_TRUE(PumpUntil([] { return GameMessage::IsShown(); }));
    EXPECT_EQ(GameMessage::currentMsg.body, "This game requires a working internet connection.");
    EXPECT_FALSE(Loading::IsShown());
    const std::string first = http->sent.back().url;
    Click("Popups/GameMessage/Panel/Buttons/Button1");
    ASSERT_EQ(http->sent.size(), 2u);
    // The retry treats the URL already sent as its script, so a second envelope follows the first:
    // "?tok=&ver=1.6&pfrm=1&chc=N&tok=&ver=1.6&pfrm=1&chc=M".
    EXPECT_TRUE(std::regex_match(
        http->sent[1].url, std::regex(Escape(first + "&tok=&ver=1.6&pfrm=1&chc=") + "[0-9]+")))
        << http->sent[1].url;
    ASSERT_TRUE(PumpUntil([] { return GameMessage::IsShown(); }));
    EXPECT_EQ(GameMessage::currentMsg.button1Text, "RETRY");
}

TEST_F(SessionFixture, OverlappingModalRequestsHoldTheOverlayUntilTheLastReply) {
    StubServer stub;
    std::mutex mutex;
    std::condition_variable wake;
    // Request numbers allowed to finish. The test thread adds to it and the server's threads read
    // it, both under the mutex. Numbers stay in the set, so a release made before its handler
    // starts waiting is not lost.
    std::set<std::string> released;
    stub.server.Post("/app/slow.php", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string n = req.get_param_value("n");
        std::unique_lock<std::mutex> lock(mutex);
        // The limit lets a handler finish even if a failed assertion means its number is never
        // released.
        wake.wait_for(lock, std::chrono::seconds(5), [&] { return released.count(n) > 0; });
        res.set_content("{\"n\":" + n + "}", "application/json");
    });
    auto release = [&](const std::string& n) {
        std::lock_guard<std::mutex> lock(mutex);
        released.insert(n);
        wake.notify_all();
    };
    StartClient(stub.Url());
    std::vector<int> replies;
    for (int n : {1, 2, 3}) {
        gm().RequestAPI(
            "slow.php?n=" + std::to_string(n),
            [&](const JSONObject& r) { replies.push_back(json::GetInt(r, "n")); }, {}, true,
            std::nullopt, false);
    }
    EXPECT_TRUE(Loading::IsShown());
    // Answers out of order and keeps request 1 back, so the overlay must follow the number of open
    // requests and not the first or the newest one.
    for (const char* n : {"2", "3"}) {
        release(n);
        // Waiting for the count to grow before the next release fixes the arrival order, which the
        // final {2, 3, 1} relies on.
        const size_t before = replies.size();
        ASSERT_TRUE(PumpUntil([&] { return replies.size() > before; }));
        EXPECT_TRUE(Loading::IsShown()) << "after reply " << n;
    }
    release("1");
    ASSERT_TRUE(PumpUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(replies, (std::vector<int>{2, 3, 1}));
    EXPECT_FALSE(Loading::IsShown());
}

}  // namespace
}  // namespace mw::e2e
