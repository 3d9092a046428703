/*
 * Runs the sign-in client over real HTTP against a stub server that returns canned bodies for the
 * sign-in scripts. A test registers its answers and, where needed, saves an earlier session to a
 * temporary folder, and then calls Launch, which builds a new client on that folder. WaitFor keeps
 * the client running until a scene, panel or message box shows that the reply has been handled.
 * The checks then compare what the client holds in memory or shows on screen, and what the
 * settings file on disk contains.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BuildAddresses.h"
#include "core/Config.h"
#include "core/Utils.h"
#include "engine/services/CurlHttpClient.h"
#include "tests/e2e/session_fixture.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::SignInClient;
using testing::SignInTempDir;

// The replies carry this as a bare JSON number, while uid, cash and rank travel as strings.
constexpr int64_t kServerTime = 1'700'000'000;

// The client against a stand-in server that answers the sign-in scripts with exactly the keys
// the sign-in reply is documented to carry: no `success` marker anywhere.
class SignInStandIn : public ::testing::Test {
protected:
    // The address has to be applied before Launch creates a client. A fatal failure here makes
    // gtest skip the test body, so no test runs without the stub's address in place.
    void SetUp() override {
        BuildAddresses settings = BuildAddresses::Defaults();
        ASSERT_TRUE(settings.ApplyServer(stub.Url()));
        Config::Apply(settings);
        Utils::SetDeviceClock({});
    }
    void TearDown() override {
        // The client's idle callback holds its own reference to curl, so the client has to go
        // first for the reset of curl to be able to drop the last one. Both go while the stub is
        // still alive.
        client.reset();
        curl.reset();
    }
    // The script answers this body to every request.
    void Answer(const std::string& script, const std::string& body) {
        // The body is captured by value because the handler outlives this call and the caller's
        // string.
        stub.server.Post("/app/" + script, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
    }
    // Saves through the game's own GameSettings, so the file has the format that the next launch
    // reads. The settings object is local: only the file carries the session over, so this has to
    // run before Launch.
    void Remember(int64_t uid, const std::string& token) {
        GameSettings settings(std::make_shared<DataFolder>(dir.Path()));
        settings.loggedInPlayer = uid;
        settings.authTokenCached = token;
        ASSERT_TRUE(settings.Save());
    }
    // Without a value from ReadFile this gives an empty string, so a settings file that
    // disappeared would differ from the text read earlier.
    std::string SettingsFile() const {
        return DataFolder(dir.Path()).ReadFile(GameSettings::fileName).value_or("");
    }
    JSONObject SavedSettings() const { return json::Parse(SettingsFile()); }
    void Launch() {
        curl = std::make_shared<CurlHttpClient>();
        curl->SetTimeout(std::chrono::milliseconds(5000));
        client = std::make_unique<SignInClient>(curl, dir.Path());
        // The callback captures a copy of the shared pointer, not the fixture, so it stays valid
        // however the fixture's own member changes.
        auto http = curl;
        client->idle = [http] { http->Wait(std::chrono::milliseconds(2)); };
        client->Launch();
    }
    bool WaitFor(const std::function<bool()>& done) { return client->RunUntil(done, 30.0); }

    // Members are destroyed in reverse order, so the stub, declared first, outlasts the folder,
    // the transport and the client.
    e2e::StubServer stub;
    SignInTempDir dir;
    std::shared_ptr<CurlHttpClient> curl;
    std::unique_ptr<SignInClient> client;
};

// Each sign-in road completes on a reply object without `fail`: the settings keep the player
// and the session for the next launch and the race scene opens.
TEST_F(SignInStandIn, EveryRoadSignsInOnAReplyWithoutFail) {
    const std::string time = std::to_string(kServerTime);
    // One way of signing in: the script that answers, its reply, the clicks that start it, and the
    // uid and token expected afterwards. The stored-token road has an empty start, since launching
    // with a saved session is enough to set it off.
    struct Road {
        const char* name;
        const char* script;
        std::string reply;
        int64_t storedUid;  // > 0: launched with a stored session
        std::function<void(SignInClient&)> start;
        int64_t uid;
        const char* token;
    };
    const std::vector<Road> roads = {
        {"stored token", "login-token.php",
         R"({"uname":"Rex Bolt","cash":"1500","uid":"42","rank":"3","tok":"renewed-42","time":)" +
             time + "}",
         42, [](SignInClient&) {}, 42, "renewed-42"},
        {"guest", "createGuest.php",
         R"({"uid":"77","uname":"Guest77","cash":"2000","rank":"1","guest":1,"newuser":1,"tok":"guest-77","time":)" +
             time + "}",
         0, [](SignInClient& c) { c.ClickPath("LoginGuest"); }, 77, "guest-77"},
        {"e-mail", "login-password.php",
         R"({"uid":"51","uname":"Mia Dash","cash":"900","rank":"2","tok":"pw-51","time":)" + time +
             "}",
         0,
         [](SignInClient& c) {
             c.ClickPath("LoginAccount");
             c.Fill("LoginPanel/Panel/Email", "mia@example.com");
             c.Fill("LoginPanel/Panel/Password", "greyhound1");
             c.ClickPath("LoginPanel/Panel/Submit");
         },
         51, "pw-51"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The old client is dropped before its folder is wiped. Without the wipe, the session
        // saved by one road would reach the next: the guest road would start with player 42 and
        // "renewed-42" already stored.
        client.reset();
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        if (road.storedUid > 0) {
            // The stored token differs from the one in the reply, so finding "renewed-42" later
            // shows that the reply's token replaced it.
            Remember(road.storedUid, "stored-session");
        }
        Answer(road.script, road.reply);
        Launch();
        road.start(*client);
        ASSERT_TRUE(WaitFor([&] { return client->SceneName() == "Race"; }));
        // The reply gives the uid as the string "42", and it has to come out as the number 42 both
        // in memory and in the saved settings.
        EXPECT_EQ(client->PlayerState().uid, road.uid);
        EXPECT_EQ(client->PlayerState().auth_token, road.token);
        const JSONObject saved = SavedSettings();
        EXPECT_EQ(json::GetInt64(saved, "loggedInPlayer"), road.uid);
        EXPECT_EQ(json::GetString(saved, "authTokenCached"), road.token);
    }
}

// Account creation and password reset confirm on a reply object without `fail`, and hand over
// to the e-mail sign-in panel.
TEST_F(SignInStandIn, AccountAndResetConfirmOnAReplyWithoutFail) {
    const std::string reply = R"({"time":)" + std::to_string(kServerTime) + "}";
    // Both scripts are registered up front because a single launch goes through both flows.
    Answer("createUser.php", reply);
    Answer("password-reset.php", reply);
    Launch();
    ASSERT_TRUE(client->ClickPath("LoginCreate"));
    // The frames between the click and the first Fill give the panel time to open.
    client->Frames(20);
    client->Fill("CreateAccountPanel/Panel/Username", "Rexford Bolt");
    client->Fill("CreateAccountPanel/Panel/Password", "greyhound-99");
    client->Fill("CreateAccountPanel/Panel/PasswordConfirm", "greyhound-99");
    client->Fill("CreateAccountPanel/Panel/Email", "rex@example.com");
    ASSERT_TRUE(client->ClickPath("CreateAccountPanel/Panel/Submit"));
    ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
    EXPECT_EQ(client->BoxBody(), CreateAccountPanel::kCreated);
    EXPECT_TRUE(client->Shown("LoginPanel"));
    // The first box has to be closed here. If it stayed open, the later wait on BoxShown would be
    // satisfied at once by the old message.
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));

    ASSERT_TRUE(client->ClickPath("LoginPanel/Panel/Forgot"));
    client->Frames(20);
    client->Fill("PasswordReset/Panel/Email", "rex@example.com");
    ASSERT_TRUE(client->ClickPath("PasswordReset/Panel/Submit"));
    ASSERT_TRUE(WaitFor([&] { return client->BoxShown(); }));
    EXPECT_EQ(client->BoxBody(), PasswordReset::kSent);
    EXPECT_FALSE(client->Shown("PasswordReset"));
    EXPECT_TRUE(client->Shown("LoginPanel"));
}

// A body that is not a JSON object is no answer: nobody is signed in and nothing is stored.
TEST_F(SignInStandIn, ReplyThatIsNotAnObjectIsIgnored) {
    // The first three bodies are valid JSON but an array, a string and a number; the last does not
    // parse at all.
    for (const char* body : {"[]", "\"ok\"", "42", "not json"}) {
        SCOPED_TRACE(body);
        client.reset();
        Remember(42, "stored-session");
        // Taken after Remember and before Launch, so the final comparison covers every byte the
        // client could have changed in the file.
        const std::string before = SettingsFile();
        Answer("login-token.php", body);
        Launch();
        ASSERT_TRUE(WaitFor([&] { return client->Shown("LoginAccount"); }));
        // A few more frames after the sign-in choice appears, so that a late scene change or save
        // would still be noticed.
        client->Frames(5);
        EXPECT_EQ(client->SceneName(), "Auth");
        EXPECT_EQ(SettingsFile(), before);
    }
}

}  // namespace
}  // namespace mw
