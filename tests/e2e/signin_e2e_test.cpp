/*
 * Takes the sign-in screen through its routes against a real game server: e-mail and password,
 * stored token, guest and platform account. SetUp starts the server and points the client's
 * configuration at it; each test then calls Launch, which can be repeated to act as a restart on
 * the same data folder. Results are checked on both sides, through the client's screen, settings
 * and log and through the server's outbox, log and database file. The failure tests walk through
 * the changing texts and buttons of the message box.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/BuildAddresses.h"
#include "core/Config.h"
#include "core/Utils.h"
#include "engine/log/Log.h"
#include "engine/services/CurlHttpClient.h"
#include "platform/DevelopmentKey.h"
#include "server/GameServer.h"
#include "server/Logger.h"
#include "server/SystemClock.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::SignInClient;
using testing::SignInTempDir;

constexpr const char* kEmail = "rex.bolt@example.com";
constexpr const char* kPassword = "greyhound-99";
// The status line on the sign-in screen, checked separately from the message box.
constexpr const char* kStatus = "AuthUI/AuthStartup/InfoBar/StatusText";

// The client in this process against the real game server on an ephemeral loopback port.
class SignInEndToEnd : public ::testing::Test {
protected:
    // The order matters: the port is known only after Start, and the client's address is built
    // from it, so the server has to be running before the configuration is applied.
    void SetUp() override {
        // The client gets its own folder beside server.db and server.log, so its files and the
        // server's stay apart.
        std::filesystem::create_directories(dir.Path() / "data");
        server::GameServerConfig config;
        config.dbPath = (dir.Path() / "server.db").string();
        // Port 0 lets the system choose a free one, which Start returns.
        config.port = 0;
        config.threads = 8;
        config.backgroundTick = false;
        config.settings.cheapPasswordHashing = true;
        // The client's stand-in signs with the development key, the test's choice here, and
        // dates its codes by the wall clock, years after the server's manual clock.
        config.settings.signingKey = std::string(platform::kDevelopmentSigningKey);
        // The braces make the shift 64 bits wide; a plain int could not hold 2 to the power of 40.
        config.settings.authCodeMaxLifetime = int64_t{1} << 40;
        serverLog = std::make_unique<server::Logger>((dir.Path() / "server.log").string());
        gameServer = std::make_unique<server::GameServer>(config, clock, *serverLog);
        port = gameServer->Start();
        BuildAddresses settings = BuildAddresses::Defaults();
        ASSERT_TRUE(settings.ApplyServer(Url()));
        Config::Apply(settings);
        Utils::SetDeviceClock({});
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        Log::SetSink(
            [this](Log::Level, std::string_view line) { clientLog += std::string(line) + "\n"; });
    }
    // The client goes first, while the HTTP client, the log sink and the server it may still use
    // are there. The server stops last.
    void TearDown() override {
        client.reset();
        curl.reset();
        Log::SetSink({});
        gameServer->Stop();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // A fresh launch of the client on the same data folder.
    void Launch(PlatformServiceOptions options = {}) {
        // The old client is destroyed before the new one is built, so two never share the data
        // folder.
        client.reset();
        curl = std::make_shared<CurlHttpClient>();
        curl->SetTimeout(std::chrono::milliseconds(5000));
        client = std::make_unique<SignInClient>(curl, dir.Path() / "data", options);
        // The lambda holds its own share of this HTTP client, so it does not depend on the member,
        // which the next Launch replaces.
        auto http = curl;
        client->idle = [http] { http->Wait(std::chrono::milliseconds(2)); };
        client->Launch();
    }
    bool WaitFor(const std::function<bool()>& done) { return client->RunUntil(done, 30.0); }
    bool InRace() {
        return WaitFor([&] { return client->SceneName() == "Race"; });
    }

    // The newest e-mail's account link ("/account/activate?t=...").
    std::string LastLink() const {
        std::vector<std::filesystem::path> mails;
        for (const auto& e : std::filesystem::directory_iterator(gameServer->GetOutbox().Dir())) {
            if (e.path().extension() == ".eml") {
                mails.push_back(e.path());
            }
        }
        // Sorts by write time, oldest first, so the newest mail is at the back.
        std::sort(mails.begin(), mails.end(), [](const auto& a, const auto& b) {
            return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
        });
        if (mails.empty()) {
            return "";
        }
        std::ifstream in(mails.back());
        std::stringstream text;
        text << in.rdbuf();
        std::smatch match;
        static const std::regex kLink(R"((/account/[a-z]+)\?t=([0-9a-f]{64}))");
        // The text needs a name because the match refers into it; regex_search does not accept a
        // temporary string here.
        const std::string body = text.str();
        return std::regex_search(body, match, kLink) ? match[0].str() : "";
    }
    // Opens the activation link as a browser would: the page, then its button.
    void Activate(const std::string& link) {
        // The link is a path without a host, so the address and port are supplied here.
        httplib::Client browser("127.0.0.1", port);
        auto page = browser.Get(link.c_str());
        ASSERT_TRUE(page);
        ASSERT_EQ(page->status, 200);
        // Splits the link at "?t=": the part before it is the path to post to, and the token
        // starts three characters further on. "/account/activate?t=ab" gives "/account/activate"
        // and the form "t=ab".
        const size_t mark = link.find("?t=");
        auto done = browser.Post(link.substr(0, mark).c_str(), "t=" + link.substr(mark + 3),
                                 "application/x-www-form-urlencoded");
        ASSERT_TRUE(done);
        EXPECT_EQ(done->status, 200);
        EXPECT_NE(done->body.find("Account activated"), std::string::npos);
    }
    // Returns the raw bytes, so two calls can be compared to show that nothing was written in
    // between. A file that does not exist reads as "".
    std::string SettingsFile() const {
        std::ifstream in(dir.Path() / "data" / "GameSettings.dat");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The push token the server holds for a player, or "".
    std::string ServerPushToken(int64_t uid) const {
        sqlite3* db = nullptr;
        std::string token;
        if (sqlite3_open_v2((dir.Path() / "server.db").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT token, active FROM push_tokens WHERE uid = ?", -1,
                                   &st, nullptr) == SQLITE_OK) {
                // Bound parameters count from 1, while the result columns below count from 0.
                sqlite3_bind_int64(st, 1, uid);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    // SQLite owns the returned text and frees it with the statement, so it is
                    // copied into the string at once.
                    token = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    token += sqlite3_column_int(st, 1) ? "|active" : "|off";
                }
            }
            // Does nothing if the prepare failed, as st is then still null.
            sqlite3_finalize(st);
        }
        // Also reached after a failed open, since SQLite normally hands out a handle then too and
        // it must be closed.
        sqlite3_close(db);
        return token;
    }
    void SignInByEmail(const std::string& email, const std::string& password) {
        // The panel can already be open, for instance after an account was created, and then the
        // button that opens it is left alone.
        if (!client->Shown("LoginPanel")) {
            ASSERT_TRUE(client->ClickPath("LoginAccount"));
        }
        client->Fill("LoginPanel/Panel/Email", email);
        client->Fill("LoginPanel/Panel/Password", password);
        ASSERT_TRUE(client->ClickPath("LoginPanel/Panel/Submit"));
    }
    // Leaves the account created but not activated, with its mail in the outbox and the message
    // box closed. Callers go on with Activate or try to sign in.
    void CreateAccount() {
        ASSERT_TRUE(client->ClickPath("LoginCreate"));
        client->Frames(20);
        client->Fill("CreateAccountPanel/Panel/Username", "Rexford Bolt");
        client->Fill("CreateAccountPanel/Panel/Password", kPassword);
        client->Fill("CreateAccountPanel/Panel/PasswordConfirm", kPassword);
        client->Fill("CreateAccountPanel/Panel/Email", kEmail);
        ASSERT_TRUE(client->ClickPath("CreateAccountPanel/Panel/Subscriber"));
        ASSERT_TRUE(client->ClickPath("CreateAccountPanel/Panel/Submit"));
        // The box comes with the server's reply, so once this passes the mail can be looked for.
        ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
        EXPECT_EQ(client->BoxBody(), CreateAccountPanel::kCreated);
        ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
    }

    SignInTempDir dir;
    server::SystemClock clock;
    std::unique_ptr<server::Logger> serverLog;
    // Declared after the folder, the clock and the log, so it is destroyed before them.
    std::unique_ptr<server::GameServer> gameServer;
    int port = 0;
    std::shared_ptr<CurlHttpClient> curl;
    std::unique_ptr<SignInClient> client;
    std::string clientLog;
};

TEST_F(SignInEndToEnd, NewPlayerActivatesSignsInAndIsSignedInByTokenNextLaunch) {
    PlatformServiceOptions options;
    options.pushToken = "device-token-e2e-1";
    Launch(options);
    CreateAccount();
    // The panel hands over to the e-mail sign-in; before activation it is refused.
    EXPECT_TRUE(client->Shown("LoginPanel"));
    SignInByEmail(kEmail, kPassword);
    ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
    // The same text as for a wrong password, so the box does not say that the account is waiting
    // for activation.
    EXPECT_EQ(client->BoxBody(), AuthStartup::kLoginRefused);
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));

    const std::string link = LastLink();
    ASSERT_FALSE(link.empty());
    Activate(link);
    SignInByEmail(kEmail, kPassword);
    ASSERT_TRUE(InRace());
    const int64_t uid = client->PlayerState().uid;
    EXPECT_GT(uid, 0);
    EXPECT_EQ(client->PlayerState().name, "Rexford Bolt");
    EXPECT_EQ(client->Settings().loggedInPlayer, uid);
    // The token is kept in two places, the saved settings and the running player, and both must
    // agree. It is copied here for comparison after the restart.
    const std::string token = client->Settings().authTokenCached;
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(client->PlayerState().auth_token, token);

    // The device token reaches the server once the race scene is up.
    EXPECT_TRUE(WaitFor([&] { return ServerPushToken(uid) == "device-token-e2e-1|active"; }));

    // Next launch: the stored token signs in and the buttons never show.
    Launch(options);
    bool buttonsSeen = false;
    ASSERT_TRUE(WaitFor([&] {
        // The condition is evaluated again and again while waiting, so it also notes whether
        // buttons were seen on the way. Once true the flag stays true, and a brief flash is
        // caught.
        buttonsSeen =
            buttonsSeen || client->Shown("LoginButtonGroup") || client->Shown("LoginGoogle");
        return client->SceneName() == "Race";
    }));
    EXPECT_FALSE(buttonsSeen);
    EXPECT_EQ(client->PlayerState().uid, uid);
    // Signing in by token keeps the same token and does not issue a new one.
    EXPECT_EQ(client->PlayerState().auth_token, token);

    // No password, session token or device token in either log.
    const std::string serverText = [&] {
        std::ifstream in(dir.Path() / "server.log");
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    }();
    for (const std::string& secret :
         {std::string(kPassword), token, std::string("device-token-e2e-1")}) {
        EXPECT_EQ(clientLog.find(secret), std::string::npos) << secret;
        EXPECT_EQ(serverText.find(secret), std::string::npos) << secret;
    }
}

TEST_F(SignInEndToEnd, RefusedPasswordShowsTheMessageAndChangesNoSettings) {
    Launch();
    CreateAccount();
    Activate(LastLink());
    // Taken after registration and activation, so the refused sign-in is the only step between the
    // two readings.
    const std::string before = SettingsFile();
    SignInByEmail(kEmail, "not-the-password");
    ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
    EXPECT_EQ(client->BoxBody(), AuthStartup::kLoginRefused);
    EXPECT_EQ(client->SceneName(), "Auth");
    // The player can try again from here, as the sign-in button is still offered.
    EXPECT_TRUE(client->Shown("LoginAccount"));
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_TRUE(client->Settings().authTokenCached.empty());
}

TEST_F(SignInEndToEnd, GuestSignInReachesTheRace) {
    Launch();
    ASSERT_TRUE(client->ClickPath("LoginGuest"));
    ASSERT_TRUE(InRace());
    EXPECT_GT(client->PlayerState().uid, 0);
    EXPECT_EQ(client->PlayerState().guest, 1);
    // Guests are remembered as well: their token is saved like that of a registered player.
    EXPECT_FALSE(client->Settings().authTokenCached.empty());
    EXPECT_EQ(client->Events(), std::vector<std::string>{"NewPlayer"});
}

TEST_F(SignInEndToEnd, PlatformSignInWithAGoodCodeReachesTheRace) {
    PlatformServiceOptions options;
    // The platform starts signed out, so the tap on the button has to go through the sign-in
    // itself.
    options.signIn = PlatformServiceOptions::SignIn::SignedOut;
    options.signInUserId = "platform-user-77";
    options.signInUserName = "Speedy Setter";
    Launch(options);
    ASSERT_TRUE(client->ClickPath("LoginGoogle"));
    ASSERT_TRUE(InRace());
    // A new player made this way takes over the platform's user name.
    EXPECT_EQ(client->PlayerState().name, "Speedy Setter");
    // A first platform sign-in reports two events, where a guest's reports just NewPlayer.
    EXPECT_EQ(client->Events(), (std::vector<std::string>{"NewPlayer", "PlayerLogin"}));
}

// Codes signed with a key the server does not know: refused every time, with the texts in turn.
TEST_F(SignInEndToEnd, PlatformFailureTextsFollowEachOther) {
    PlatformServiceOptions options;
    options.signIn = PlatformServiceOptions::SignIn::SignedIn;
    // Replaces the key that SetUp gave the server, so the codes look complete but fail its check.
    options.signingKey = "a-key-the-server-does-not-know";
    Launch(options);
    const std::vector<std::string_view> texts = {AuthStartup::kPlatformRefused,
                                                 AuthStartup::kPlatformFailedAgain,
                                                 AuthStartup::kPlatformRefused};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // Only the first round starts from the button. Later rounds are set off by the RETRY tap
        // that ends the round before.
        if (i == 0) {
            ASSERT_TRUE(client->ClickPath("LoginGoogle"));
        }
        ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
        EXPECT_EQ(client->BoxBody(), texts[i]);
        EXPECT_EQ(client->BoxButtons(), "RETRY|OK");
        EXPECT_EQ(client->TextAt(kStatus),
                  "The sign-in code is not valid or has run out. Please try again.");
        // RETRY asks the platform for a fresh code and sends it.
        ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
    }
    // The tap in the last round has already started a fourth attempt, whose answer is not awaited;
    // the client must still be on the sign-in screen.
    EXPECT_EQ(client->SceneName(), "Auth");
}

// The platform refuses the interactive sign-in: RETRY only on the second failure.
TEST_F(SignInEndToEnd, RefusedPlatformSignInTextsFollowEachOther) {
    PlatformServiceOptions options;
    options.signIn = PlatformServiceOptions::SignIn::Fail;
    Launch(options);
    // Pairs each text with its buttons. The third failure looks like the first again, so the texts
    // alternate and do not stay at the second one.
    const std::vector<std::pair<std::string_view, std::string>> expected = {
        {AuthStartup::kPlatformFailed, "OK"},
        {AuthStartup::kPlatformFailedAgain, "RETRY|OK"},
        {AuthStartup::kPlatformFailed, "OK"}};
    for (const auto& [text, buttons] : expected) {
        // Each round starts from the button, because the box is closed with OK and never with
        // RETRY.
        ASSERT_TRUE(client->ClickPath("LoginGoogle"));
        ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
        EXPECT_EQ(client->BoxBody(), text);
        EXPECT_EQ(client->BoxButtons(), buttons);
        // The position of OK depends on the box: alone it is Button1, but in "RETRY|OK" it comes
        // second and is Button2.
        ASSERT_TRUE(client->ClickPath(buttons == "OK"
                                          ? "Popups/GameMessage/Panel/Buttons/Button1"
                                          : "Popups/GameMessage/Panel/Buttons/Button2"));
    }
    EXPECT_EQ(client->SceneName(), "Auth");
}

}  // namespace
}  // namespace mw
