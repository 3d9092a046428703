#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/FakeHttpClient.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::SignInClient;
using testing::SignInTempDir;
using Mode = PlatformServiceOptions::SignIn;
using Events = std::vector<std::string>;

constexpr const char* kStatus = "AuthUI/AuthStartup/InfoBar/StatusText";

// A reply that arrived, with status 200, even when its body reports a refusal. A lost connection
// is built differently, with status 0 and a text in the first field.
HttpResponse Reply(const std::string& body) {
    return HttpResponse{"", 200, body};
}

// The platform's game-services sign-in against the local stand-in, the server scripted.
class PlatformSignIn : public ::testing::Test {
protected:
    // The sink is set before any client exists, so lines from the launch are collected too.
    void SetUp() override {
        Log::SetSink(
            [this](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
    }
    // The client goes first, so lines it logs while closing still have a sink. The sink captures
    // this fixture and must be gone before the fixture is.
    void TearDown() override {
        client.reset();
        Log::SetSink({});
    }
    // Removes the settings and analytics files, so an earlier case's player and events don't count
    // in this one. Other files in the folder stay. A lastPlayer of 0 leaves the settings file
    // unwritten, as on a first launch.
    void Start(Mode mode, int64_t lastPlayer = 0, bool playerFile = false) {
        auto folder = std::make_shared<DataFolder>(dir.Path());
        std::filesystem::remove(dir.Path() / "GameSettings.dat");
        std::filesystem::remove(dir.Path() / std::string(Analytics::kFileName));
        if (lastPlayer != 0) {
            // Signed in before, but no session kept: the buttons wait.
            GameSettings settings(folder);
            settings.loggedInPlayer = lastPlayer;
            ASSERT_TRUE(settings.Save());
        }
        // The token "file-session" appears nowhere else, so a test that finds it knows the session
        // came from this file.
        if (playerFile) {
            Player p(folder);
            p.uid = lastPlayer;
            p.auth_token = "file-session";
            ASSERT_TRUE(p.Save());
        }
        PlatformServiceOptions options;
        options.signIn = mode;
        client = std::make_unique<SignInClient>(http, dir.Path(), options);
        client->Launch();
    }
    // The platform button, then the wait before the first attempt and the stand-in's answer.
    void TapPlatformButton() {
        ASSERT_TRUE(client->ClickPath("LoginGoogle"));
        EXPECT_FALSE(client->Shown("LoginGoogle"));
        EXPECT_FALSE(client->Shown("LoginButtonGroup"));
        // Turns the delay in seconds into frames at 60 a second. The cast drops a fraction of a
        // frame, which the four extra frames cover: a delay of 0.5 would run 30 + 4 = 34 frames.
        client->Frames(static_cast<int>(AuthStartup::kAuthDelay * 60.0f) + 4);
    }
    // The pointers lead into the list held by http, so they last no longer than that object. After
    // a further request the tests fetch them again.
    std::vector<const FakeHttpClient::Recorded*> PlatformRequests() const {
        std::vector<const FakeHttpClient::Recorded*> out;
        for (const auto& r : http->Requests()) {
            if (r.request.url.find("google/login.php?code=") != std::string::npos) {
                out.push_back(&r);
            }
        }
        return out;
    }
    // The url must contain "code=", which PlatformRequests has checked. In "?code=abc&x=1" the
    // match is at 1, so at is 6, the '&' is at 9 and three characters, "abc", are returned.
    // Without an '&' the rest of the url is taken.
    static std::string CodeOf(const std::string& url) {
        const size_t at = url.find("code=") + 5;
        return url.substr(at, url.find('&', at) - at);
    }
    void CloseBox() { ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button2")); }

    SignInTempDir dir;
    // Shared with the client, so a test can script replies and read requests while the scene runs.
    // Putting a new one here takes effect at the next Start.
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::unique_ptr<SignInClient> client;
    std::string log;
};

TEST_F(PlatformSignIn, SignedInOrInteractiveSuccessSendsTheCodeAndOpensTheRace) {
    struct Case {
        Mode mode;
        const char* status;
        const char* reply;
        Events events;
    };
    // The two modes differ in the status text shown while the server is asked. The second reply
    // also carries newuser, and NewPlayer is then expected ahead of PlayerLogin.
    const std::vector<Case> cases = {
        {Mode::SignedIn,
         "Logging in",
         R"({"success":1,"uid":"7","tok":"platform-session"})",
         {"PlayerLogin"}},
        {Mode::SignedOut,
         "Logged in with Google Play Games, connecting to game",
         R"({"success":1,"uid":"7","tok":"platform-session","newuser":1})",
         {"NewPlayer", "PlayerLogin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new HTTP client starts with an empty request list, so the count of one below belongs
        // to this case alone.
        http = std::make_shared<FakeHttpClient>();
        Start(c.mode);
        TapPlatformButton();
        const auto sent = PlatformRequests();
        ASSERT_EQ(sent.size(), 1u);
        const std::string code = CodeOf(sent[0]->request.url);
        // A code this long would not turn up in the log by chance, so the search below means
        // something.
        EXPECT_GT(code.size(), 20u);
        EXPECT_EQ(client->TextAt(kStatus), c.status);
        http->Complete(sent[0]->id, Reply(c.reply));
        client->Frames(3);
        EXPECT_EQ(client->SceneName(), "Race");
        EXPECT_EQ(client->Events(), c.events);
        EXPECT_EQ(client->Settings().authTokenCached, "platform-session");
        EXPECT_EQ(client->Settings().loggedInPlayer, 7);
        EXPECT_EQ(client->PlayerState().auth_token, "platform-session");
        // Neither the code nor the session token reaches the log.
        EXPECT_EQ(log.find(code), std::string::npos);
        EXPECT_EQ(log.find("platform-session"), std::string::npos);
        // Start builds the next client before it drops the old one and also removes files in the
        // folder, so the old one is closed here.
        client.reset();
    }
}

TEST_F(PlatformSignIn, SuccessWithoutACodeUsesTheStoredPlayerOrOffersRetry) {
    struct Case {
        const char* name;
        int64_t lastPlayer;
        bool playerFile;
        const char* scene;
        Events events;
    };
    // With player 0 there is nobody to fall back on. Player 5 with a file enters the race on that
    // file's session. Player 5 without one logs the attempt first and then the failure, hence two
    // events.
    const std::vector<Case> cases = {
        {"no earlier player", 0, false, "Auth", {"NoAuthCodeShowingRetry"}},
        {"earlier player with a file", 5, true, "Race", {"NoAuthCodeLoggingInExisting"}},
        {"earlier player without a file",
         5,
         false,
         "Auth",
         {"NoAuthCodeLoggingInExisting", "FailedGoogleAuth"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http = std::make_shared<FakeHttpClient>();
        client.reset();
        // Start leaves other files alone, so without this the third case would find the player
        // file saved by the second.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        Start(Mode::NoCode, c.lastPlayer, c.playerFile);
        TapPlatformButton();
        EXPECT_TRUE(PlatformRequests().empty());
        EXPECT_EQ(client->SceneName(), c.scene);
        EXPECT_EQ(client->Events(), c.events);
        if (std::string(c.scene) == "Race") {
            EXPECT_EQ(client->PlayerState().auth_token, "file-session");
            continue;
        }
        EXPECT_EQ(client->BoxBody(), AuthStartup::kPlatformFailed);
        // RETRY is offered at the first failure here, unlike after a refusal by the platform.
        EXPECT_EQ(client->BoxButtons(), "RETRY|OK");
        EXPECT_TRUE(client->Shown("LoginGoogle"));
        EXPECT_TRUE(client->Shown("LoginButtonGroup"));
        EXPECT_FALSE(client->Shown("AuthUI/AuthStartup/InfoBar/TipText"));
    }
}

TEST_F(PlatformSignIn, RefusedSignInsCycleTheirTextsAndOfferRetryOnlyTheSecondTime) {
    Start(Mode::Fail);
    // Texts and buttons alternate: the third failure looks like the first again.
    const struct {
        std::string_view text;
        const char* buttons;
    } expected[] = {{AuthStartup::kPlatformFailed, "OK"},
                    {AuthStartup::kPlatformFailedAgain, "RETRY|OK"},
                    {AuthStartup::kPlatformFailed, "OK"}};
    for (const auto& e : expected) {
        TapPlatformButton();
        EXPECT_EQ(client->TextAt(kStatus), "Logging into google play games");
        EXPECT_EQ(client->BoxBody(), e.text);
        EXPECT_EQ(client->BoxButtons(), e.buttons);
        EXPECT_TRUE(client->Shown("LoginGoogle"));
        // OK is Button1 when it stands alone and Button2 when RETRY comes before it. Pressing
        // RETRY would start an attempt that the loop does not count.
        ASSERT_TRUE(client->ClickPath(std::string("Popups/GameMessage/Panel/Buttons/") +
                                      (std::string(e.buttons) == "OK" ? "Button1" : "Button2")));
    }
    const auto lines = client->EventLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const JSONObject& line : lines) {
        EXPECT_EQ(json::GetString(line, "event"), "AuthResultFail");
        EXPECT_EQ(json::GetString(line["fields"], "message"), "Sign-in failed");
    }
    EXPECT_EQ(client->SceneName(), "Auth");
    // The platform refused before giving a code, so there was nothing to send to the server.
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(PlatformSignIn, ServerRefusalShowsItsTextAndRetryAsksForAFreshCode) {
    Start(Mode::SignedIn);
    TapPlatformButton();
    auto sent = PlatformRequests();
    ASSERT_EQ(sent.size(), 1u);
    const std::string firstCode = CodeOf(sent[0]->request.url);
    http->Complete(sent[0]->id, Reply(R"({"error":"This sign-in code has already been used."})"));
    client->Frames(2);
    EXPECT_EQ(client->TextAt(kStatus), "This sign-in code has already been used.");
    EXPECT_EQ(client->BoxBody(), AuthStartup::kPlatformRefused);
    EXPECT_EQ(client->BoxButtons(), "RETRY|OK");

    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
    // The stand-in hands over the fresh code within the click's frame.
    EXPECT_FALSE(client->Shown("LoginGoogle"));
    // Three frames are enough after RETRY, without the longer wait that TapPlatformButton makes.
    client->Frames(3);
    sent = PlatformRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(CodeOf(sent[1]->request.url), firstCode);
    EXPECT_EQ(client->TextAt(kStatus), "Logged in with Google Play Games, connecting to game");

    // A reply without a token or an error text: the second failure's own text.
    http->Complete(sent[1]->id, Reply(R"({"success":1})"));
    client->Frames(2);
    EXPECT_EQ(client->TextAt(kStatus), "Problem authenticating");
    EXPECT_EQ(client->BoxBody(), AuthStartup::kPlatformFailedAgain);
    const auto lines = client->EventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::GetString(lines[0]["fields"], "message"),
              "This sign-in code has already been used.");
    // With no error text in the reply, the event records "Unknown", while the screen shows its own
    // wording.
    EXPECT_EQ(json::GetString(lines[1]["fields"], "message"), "Unknown");
    EXPECT_EQ(client->SceneName(), "Auth");
}

TEST_F(PlatformSignIn, NoAnswerFromTheServerOffersRetryInsteadOfWaitingForever) {
    // Answers each request that has no reply of its own, so the test needs no Complete call.
    http->SetDefaultReply(HttpResponse{"Couldn't connect to server", 0, ""});
    Start(Mode::SignedIn);
    TapPlatformButton();
    client->Frames(2);
    EXPECT_EQ(client->BoxBody(), AuthStartup::kPlatformFailed);
    EXPECT_EQ(client->BoxButtons(), "RETRY|OK");
    EXPECT_TRUE(client->Shown("LoginGoogle"));
}

}  // namespace
}  // namespace mw
