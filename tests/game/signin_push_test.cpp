/*
 * Checks how the push service's device token and messages reach the game: the token goes to the
 * server with the notification choice, and a message with text becomes a box. Each test fills in
 * the options, and Start builds and launches the client with them. Timed messages come due as
 * frames run. The log is captured from before the launch, so a test can also prove that something
 * was not written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/screens/PushNotificationHookup.h"
#include "engine/log/Log.h"
#include "engine/services/FakeHttpClient.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::SignInClient;
using testing::SignInTempDir;

class PushHookup : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink(
            [this](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
    }
    // The client is closed while the sink still works, and the sink is removed before the log it
    // writes to is gone.
    void TearDown() override {
        client.reset();
        Log::SetSink({});
    }
    void Start(PlatformServiceOptions options) {
        client = std::make_unique<SignInClient>(http, dir.Path(), options);
        client->Launch();
    }

    SignInTempDir dir;
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::unique_ptr<SignInClient> client;
    std::string log;
};

TEST_F(PushHookup, DeviceTokenIsKeptUnloggedAndSentWithTheNotificationChoice) {
    PlatformServiceOptions options;
    // The '/' and '+' show whether the token is escaped in the url, as %2F and %2B. A bare '+' in
    // a query could be read as a space.
    options.pushToken = "device/token+42";
    Start(options);
    EXPECT_EQ(AuthStartup::firebaseToken, "device/token+42");
    EXPECT_NE(log.find("Received Registration Token: "), std::string::npos);

    GameSettings& settings = client->Settings();
    settings.UpdateServerNotificationToken();
    settings.notifications = false;
    settings.UpdateServerNotificationToken();
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_NE(http->Requests()[0].request.url.find(
                  "setFirebaseToken.php?ftok=device%2Ftoken%2B42&active=1&tok="),
              std::string::npos)
        << http->Requests()[0].request.url;
    EXPECT_NE(http->Requests()[1].request.url.find("&active=0&tok="), std::string::npos);
    EXPECT_EQ(log.find("device/token+42"), std::string::npos);
    // A logged url would hold the escaped form, so both spellings are searched for.
    EXPECT_EQ(log.find("device%2Ftoken%2B42"), std::string::npos);
}

TEST_F(PushHookup, UnavailableServiceRegistersNothingAndNothingIsSent) {
    PlatformServiceOptions options;
    options.pushAvailable = false;
    // Due well within the 30 frames below, so the missing box shows that the service is off and
    // not that the message is late.
    options.pushMessages.push_back({0.1, "Race day", "Your hound runs soon"});
    Start(options);
    client->Frames(30);
    EXPECT_EQ(AuthStartup::firebaseToken, "");
    EXPECT_NE(log.find("UnavailableOther"), std::string::npos);
    EXPECT_FALSE(client->BoxShown());
    client->Settings().UpdateServerNotificationToken();
    // With an empty token the update sends no request at all.
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(PushHookup, IncomingNotificationBecomesAMessageBoxInAnyScene) {
    PlatformServiceOptions options;
    options.pushMessages.push_back({0.2, "Race day", "Your hound runs in race 12"});
    Start(options);
    // Twenty frames at 60 a second are about 0.33 seconds, past the 0.2 at which the message is
    // due.
    client->Frames(20);
    ASSERT_TRUE(client->BoxShown());
    EXPECT_EQ(client->BoxBody(), "Your hound runs in race 12");
    EXPECT_EQ(client->TextAt("Popups/GameMessage/Panel/HeaderBand/Header"), "<b>Race day</b>");
    EXPECT_EQ(client->BoxButtons(), "OK");
    EXPECT_NE(log.find("Received a new message from: local-push"), std::string::npos);
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));

    // After sign-in the service keeps running: the race scene shows the next one.
    http->AddReply("createGuest.php",
                   HttpResponse{"", 200, R"({"success":1,"uid":"3","tok":"t"})"});
    ASSERT_TRUE(client->ClickPath("LoginGuest"));
    client->Frames(3);
    ASSERT_EQ(client->SceneName(), "Race");
    // Injected directly, with no due time, so two frames are enough for the box.
    client->push->Inject({"local-push", true, "Results", "Race 12 has finished"});
    client->push->Inject({"local-push", false, "", ""});  // data only: nothing to show
    client->Frames(2);
    EXPECT_EQ(client->BoxBody(), "Race 12 has finished");
    // The data-only message never reached a box (an empty body would be displayed after it).
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
    client->Frames(2);
    EXPECT_EQ(log.find("Display Message\n"), std::string::npos);
}

}  // namespace
}  // namespace mw
