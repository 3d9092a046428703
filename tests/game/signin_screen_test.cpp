/*
 * Runs the sign-in scene and its three panels against scripted server replies, and checks what is
 * shown, what is sent and what is saved. Remember writes the settings of an earlier run and has to
 * come before Start, which launches the client on the same folder. Replies are either scripted in
 * advance by script name or given later to a recorded request by its id. Panels are opened by a
 * click or through their current object, and a few tests hand a parsed reply straight to a panel.
 * One launch can serve many cases, so a case closes its boxes and panels before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/LoadingTips.h"
#include "engine/services/FakeHttpClient.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::SignInClient;
using testing::SignInTempDir;

// Status 200 with this body. Refusals use it too, since the scene reads success or failure from
// the body.
HttpResponse Reply(const std::string& body) {
    return HttpResponse{"", 200, body};
}

// Which tip appears is not fixed, so the tests ask whether the text is one of the list, compared
// in full.
bool IsTip(const std::string& text) {
    const auto& tips = LoadingTips::All();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
}

// The sign-in scene against a scripted HTTP client.
class SignInScreen : public ::testing::Test {
protected:
    // The new client is built before the assignment drops an old one, so a test that launches
    // again resets client first.
    void Start(PlatformServiceOptions options = {}) {
        client = std::make_unique<SignInClient>(http, dir.Path(), options);
        client->Launch();
    }
    // Settings saved by an earlier run, before this launch.
    void Remember(int64_t uid, const std::string& token) {
        // The uid tells the launch what came before: a positive number is a player, 0 is nobody
        // yet and -1 is a player who signed out.
        GameSettings settings(std::make_shared<DataFolder>(dir.Path()));
        settings.loggedInPlayer = uid;
        settings.authTokenCached = token;
        ASSERT_TRUE(settings.Save());
    }
    // The settings file as it is on disk now.
    JSONObject SavedSettings() const {
        // Opens the folder anew and parses the file, so the values come from disk and not from the
        // running client's memory. A missing file counts as an empty object.
        DataFolder folder(dir.Path());
        return json::Parse(folder.ReadFile(GameSettings::fileName).value_or("{}"));
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& r : http->Requests()) {
            urls.push_back(r.request.url);
        }
        return urls;
    }
    // Searches from the newest request back, so a repeated script gives its latest call, and null
    // if it was never called. The pointer leads into http's own list.
    const HttpRequest* LastTo(const std::string& script) const {
        const auto& all = http->Requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->request.url.find(script) != std::string::npos) {
                return &it->request;
            }
        }
        return nullptr;
    }
    // The guest button is left out because it can be hidden while the others are shown, as after
    // signing out. Tests check it separately.
    bool MenusShown() const {
        return client->Shown("LoginAccount") && client->Shown("LoginCreate") &&
               client->Shown("LoginGoogle");
    }

    // Declared first and so destroyed last, after the client that works in the folder.
    SignInTempDir dir;
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::unique_ptr<SignInClient> client;
};

TEST_F(SignInScreen, FirstLaunchOffersEveryRoadAndSendsNothing) {
    Start();
    EXPECT_EQ(client->SceneName(), "Auth");
    EXPECT_TRUE(MenusShown());
    EXPECT_TRUE(client->Shown("LoginGuest"));
    EXPECT_FALSE(client->Shown("LoginApple"));
    EXPECT_FALSE(client->Shown("RetryButton"));
    EXPECT_FALSE(client->Shown("LoginPanel"));
    EXPECT_FALSE(client->Shown("CreateAccountPanel"));
    EXPECT_FALSE(client->Shown("PasswordReset"));
    // The version is the build's own.
    EXPECT_EQ(client->TextAt("AuthUI/AuthStartup/InfoBar/VersionText"),
              "v" MARROWIND_PROJECT_VERSION);
    EXPECT_EQ(client->TextAt("AuthUI/AuthStartup/InfoBar/StatusText"), "");
    // No token is stored, so the launch has nothing to ask the server.
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(SignInScreen, AfterSigningOutTheGuestButtonStaysHidden) {
    // The -1 hides the guest button. On a first launch, or with a stored player such as 42, it is
    // offered.
    Remember(-1, "");
    Start();
    EXPECT_TRUE(MenusShown());
    EXPECT_FALSE(client->Shown("LoginGuest"));
}

TEST_F(SignInScreen, StoredTokenSignsInWithoutButtonsAndKeepsTheSession) {
    Remember(42, "stored-session");
    {
        // The player file still holds the token of an older session.
        Player old(std::make_shared<DataFolder>(dir.Path()));
        old.uid = 42;
        // Differs from the token in the settings, so the checks below show which of the two is
        // used for the request and kept for the session.
        old.auth_token = "older-session";
        ASSERT_TRUE(old.Save());
    }
    Start();
    ASSERT_EQ(http->Requests().size(), 1u);
    const std::string url = http->Requests()[0].request.url;
    // The closing '&' makes the match cover the whole token and not just the start of a longer
    // one.
    EXPECT_NE(url.find("login-token.php?tok=stored-session&"), std::string::npos) << url;
    EXPECT_FALSE(client->Shown("LoginButtonGroup"));
    EXPECT_FALSE(client->Shown("LoginGoogle"));
    EXPECT_TRUE(IsTip(client->TextAt("AuthUI/AuthStartup/InfoBar/TipText")));

    // This reply carries no token, so the session has to go on with the stored one.
    http->Complete(http->Requests()[0].id, Reply(R"({"success":1,"uid":"42","uname":"Rex"})"));
    client->Frames(3);
    EXPECT_EQ(client->SceneName(), "Race");
    EXPECT_EQ(client->PlayerState().auth_token, "stored-session");
    EXPECT_EQ(json::GetString(SavedSettings(), "authTokenCached"), "stored-session");
    EXPECT_EQ(json::GetInt64(SavedSettings(), "loggedInPlayer"), 42);
}

TEST_F(SignInScreen, RefusedStoredTokenTellsTheUserAndChangesNoSettings) {
    Remember(42, "stored-session");
    // Scripted before Start, because the request with the stored token goes out during the launch.
    http->AddReply("login-token.php", Reply(R"({"fail":1})"));
    Start();
    client->Frames(2);
    EXPECT_EQ(client->SceneName(), "Auth");
    EXPECT_TRUE(client->BoxShown());
    EXPECT_EQ(client->BoxBody(), AuthStartup::kLoginRefused);
    EXPECT_TRUE(MenusShown());
    EXPECT_TRUE(client->Shown("LoginGuest"));
    // The refusal leaves token and player on disk, so a later launch can try them again.
    EXPECT_EQ(json::GetString(SavedSettings(), "authTokenCached"), "stored-session");
    EXPECT_EQ(json::GetInt64(SavedSettings(), "loggedInPlayer"), 42);
}

// No answer from the server: the roads come back and a box says so, whose RETRY sends the same
// request again.
TEST_F(SignInScreen, NoAnswerOnEachRoadSaysSoAndRetries) {
    struct Road {
        const char* name;
        bool storedToken;
        const char* script;
        // Brings the road to the point where its request is sent. The stored token needs no step,
        // since the launch itself sends it.
        std::function<void(SignInClient&)> start;
    };
    const std::vector<Road> roads = {
        {"stored token", true, "login-token.php", [](SignInClient&) {}},
        {"guest", false, "createGuest.php", [](SignInClient& c) { c.ClickPath("LoginGuest"); }},
        {"e-mail", false, "login-password.php",
         [](SignInClient& c) {
             c.ClickPath("LoginAccount");
             c.Fill("LoginPanel/Panel/Email", "rex@example.com");
             c.Fill("LoginPanel/Panel/Password", "greyhound1");
             c.ClickPath("LoginPanel/Panel/Submit");
         }},
        {"new account", false, "createUser.php",
         [](SignInClient& c) {
             // Opens the panel directly instead of through its button, then lets 20 frames pass
             // before the fields are filled.
             CreateAccountPanel::current->Init();
             c.Frames(20);
             c.Fill("CreateAccountPanel/Panel/Username", "Rexford Bolt");
             c.Fill("CreateAccountPanel/Panel/Password", "greyhound1");
             c.Fill("CreateAccountPanel/Panel/PasswordConfirm", "greyhound1");
             c.Fill("CreateAccountPanel/Panel/Email", "rex@example.com");
             c.ClickPath("CreateAccountPanel/Panel/Submit");
         }},
        {"password reset", false, "password-reset.php",
         [](SignInClient& c) {
             PasswordReset::current->Init();
             c.Frames(20);
             c.Fill("PasswordReset/Panel/Email", "rex@example.com");
             c.ClickPath("PasswordReset/Panel/Submit");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // A new HTTP client for each road, so the counts of one and two below start from nothing.
        http = std::make_shared<FakeHttpClient>();
        http->SetDefaultReply(HttpResponse{"Couldn't connect to server", 0, ""});
        client.reset();
        // Written for every road, because the folder is shared: without the 0 and the empty text,
        // the guest road would start with the token left by the first.
        Remember(road.storedToken ? 42 : 0, road.storedToken ? "stored-session" : "");
        Start();
        road.start(*client);
        client->Frames(3);
        // Exactly one request: nothing is sent again until the user asks for it.
        ASSERT_EQ(http->Requests().size(), 1u);
        EXPECT_EQ(client->SceneName(), "Auth");
        EXPECT_TRUE(MenusShown());
        // The loading cover must be gone too, or the buttons would be shown but covered.
        EXPECT_FALSE(client->Shown("Popups/Loading"));
        ASSERT_TRUE(client->BoxShown());
        EXPECT_EQ(client->BoxBody(), AuthStartup::kServerUnreachable);
        EXPECT_EQ(client->BoxButtons(), "RETRY|OK");

        ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
        client->Frames(3);
        ASSERT_EQ(http->Requests().size(), 2u);
        // Both references are taken after the second request was recorded, so a list that grew in
        // between can't leave them pointing at old storage.
        const HttpRequest& first = http->Requests()[0].request;
        const HttpRequest& again = http->Requests()[1].request;
        EXPECT_NE(again.url.find(road.script), std::string::npos) << again.url;
        // The whole form must match, which shows that RETRY keeps the entries and does not make
        // the user type them again.
        EXPECT_EQ(again.body, first.body);
        EXPECT_TRUE(client->BoxShown());  // still no answer: the box again
        // Button2 is OK here. It ends the matter: the box stays away and the count stays at two.
        ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button2"));
        client->Frames(2);
        EXPECT_FALSE(client->BoxShown());
        EXPECT_EQ(http->Requests().size(), 2u);
    }
}

// A sign-in refused with the server's own words (too many tries) shows those words alone.
TEST_F(SignInScreen, ThrottledSignInShowsOnlyTheServersReason) {
    Start();
    const std::string wait =
        "Too many failed sign-ins for this account. Please wait 42 seconds and try again.";
    // The quotes around the text belong to the two raw strings, so the msg value is exactly what
    // wait holds.
    http->AddReply("login-password.php",
                   Reply(R"({"messages":[{"msg":")" + wait +
                         R"(","head":"Please wait"}],"fail":1,"time":1700000000})"));
    // Calls the sign-in directly, without the panel and its checks, as only the reply matters
    // here.
    AuthStartup::current->LoginUser("rex@example.com", "greyhound1");
    client->Frames(2);
    ASSERT_TRUE(client->BoxShown());
    EXPECT_EQ(client->BoxBody(), wait);
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
    // Enough frames for a second box to appear, if a general refusal text were queued behind the
    // server's own.
    client->Frames(20);
    EXPECT_FALSE(client->BoxShown()) << client->BoxBody();
    EXPECT_TRUE(MenusShown());
}

// Every panel's checks: the first failing one is told and nothing is sent, or the trimmed
// entries are sent as the form.
TEST_F(SignInScreen, PanelChecksTellTheFirstProblemOrSendTheTrimmedForm) {
    struct Case {
        const char* panel;  // "LoginPanel", "CreateAccountPanel", "PasswordReset"
        std::vector<std::pair<const char*, const char*>> fields;
        // Decides the branch below: a text expects a box and no request, null expects one request
        // and no box.
        const char* message;  // expected box text, or null when the form is sent
        const char* script;
        const char* form;
    };
    // The cases keep pointers into this string, so it must outlive them.
    const std::string bad(SignInChecks::kBadEmail);
    // The order of the checks shows in the mixed cases. "Rexford", with 7 characters, is refused
    // for its name although its passwords differ and its e-mail is bad too; "Rexford1", with 8,
    // passes. Next come the password's length, the match of the two passwords and the e-mail.
    // Trimming happens before comparing, so "password1 " equals "password1", but the space inside
    // "grey hound" stays and is sent as '+'. A password reset may be sent with both fields empty.
    const std::vector<Case> cases = {
        {"LoginPanel", {{"Email", "rex@"}, {"Password", "greyhound1"}}, bad.c_str(), "", ""},
        {"LoginPanel",
         {{"Email", " rex@example.com "}, {"Password", "grey hound"}},
         nullptr,
         "login-password.php",
         "un=rex%40example.com&pw=grey+hound"},
        {"CreateAccountPanel",
         {{"Username", "Rexford"},
          {"Password", "password1"},
          {"PasswordConfirm", "password2"},
          {"Email", "rex@"}},
         SignInChecks::kNameTooShort.data(),
         "",
         ""},
        {"CreateAccountPanel",
         {{"Username", "Rexford1"},
          {"Password", "short"},
          {"PasswordConfirm", "short"},
          {"Email", "rex@example.com"}},
         SignInChecks::kPasswordTooShort.data(),
         "",
         ""},
        {"CreateAccountPanel",
         {{"Username", "Rexford1"},
          {"Password", "password1"},
          {"PasswordConfirm", "password2"},
          {"Email", "rex@example.com"}},
         SignInChecks::kPasswordsDiffer.data(),
         "",
         ""},
        {"CreateAccountPanel",
         {{"Username", "Rexford1"},
          {"Password", "password1"},
          {"PasswordConfirm", "password1"},
          {"Email", "rex@example"}},
         bad.c_str(),
         "",
         ""},
        {"CreateAccountPanel",
         {{"Username", "  Rexford Bolt "},
          {"Password", "password1 "},
          {"PasswordConfirm", "password1"},
          {"Email", "rex@example.com"}},
         nullptr,
         "createUser.php",
         "pw=password1&un=Rexford+Bolt&em=rex%40example.com&sub=0"},
        {"PasswordReset",
         {{"Username", ""}, {"Email", ""}},
         nullptr,
         "password-reset.php",
         "un=&em="},
        {"PasswordReset",
         {{"Username", "Rexford"}, {"Email", ""}},
         SignInChecks::kNameTooShort.data(),
         "",
         ""},
        {"PasswordReset", {{"Username", ""}, {"Email", "rex@"}}, bad.c_str(), "", ""},
        {"PasswordReset",
         {{"Username", " "}, {"Email", "rex@example.com"}},
         nullptr,
         "password-reset.php",
         "un=&em=rex%40example.com"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.fields[0].second);
        // The cases share one HTTP client, so each compares with the count it began with.
        const size_t sent = http->Requests().size();
        const std::string panel = c.panel;
        if (panel == "LoginPanel") {
            LoginPanel::current->Init();
        } else if (panel == "CreateAccountPanel") {
            CreateAccountPanel::current->Init();
        } else {
            // The reset panel is reached as a user would reach it, through the link in the sign-in
            // panel, which tests that link as well.
            ASSERT_TRUE(client->ClickPath("LoginAccount"));
            ASSERT_TRUE(client->ClickPath("LoginPanel/Panel/Forgot"));
        }
        client->Frames(20);
        for (const auto& [field, text] : c.fields) {
            client->Fill(panel + "/Panel/" + field, text);
        }
        ASSERT_TRUE(client->ClickPath(panel + "/Panel/Submit"));
        client->Frames(1);
        if (c.message) {
            EXPECT_TRUE(client->BoxShown());
            EXPECT_EQ(client->BoxBody(), c.message);
            EXPECT_EQ(http->Requests().size(), sent);
            // A failed check leaves the panel open, so the entries can be corrected.
            EXPECT_TRUE(client->Shown(panel));
            ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
            // Box and panel are both closed, or they would still be there for the next case.
            ASSERT_TRUE(client->ClickPath(panel + "/Panel/Cancel"));
        } else {
            EXPECT_FALSE(client->BoxShown()) << client->BoxBody();
            ASSERT_EQ(http->Requests().size(), sent + 1);
            const HttpRequest& r = http->Requests().back().request;
            EXPECT_NE(r.url.find(c.script), std::string::npos) << r.url;
            EXPECT_EQ(r.body, c.form);
            EXPECT_EQ(client->FieldText(panel + "/Panel/" + c.fields[0].first),
                      SignInChecks::Trim(c.fields[0].second));
            // Not an answer: this test only looks at what the panels send.
            http->Complete(http->Requests().back().id, Reply("[]"));
            client->Frames(2);
            // Some panels close when the form is sent and others stay, so Cancel is pressed only
            // where it can be.
            if (client->Shown(panel)) {
                ASSERT_TRUE(client->ClickPath(panel + "/Panel/Cancel"));
            }
            // The e-mail road hid the menus; this test only looks at the panels.
            AuthStartup::current->ShowMenus();
        }
    }
}

TEST_F(SignInScreen, AccountAndResetRepliesTellTheOutcomeAndOpenTheSignInPanel) {
    Start();
    // The reply goes straight to the panel's handler, so no form has to be filled in and no
    // request is made.
    CreateAccountPanel::current->CreateReturn(
        json::Parse(R"({"fail":1,"failMessage":"That player name is already taken."})"));
    client->Frames(1);
    EXPECT_EQ(client->BoxBody(), "That player name is already taken.");
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));

    // Opened first, so that finding it hidden below shows that the success reply closed it.
    CreateAccountPanel::current->Init();
    CreateAccountPanel::current->CreateReturn(json::Parse(R"({"success":1})"));
    client->Frames(1);
    EXPECT_EQ(client->BoxBody(), CreateAccountPanel::kCreated);
    EXPECT_FALSE(client->Shown("CreateAccountPanel"));
    EXPECT_TRUE(client->Shown("LoginPanel"));
    ASSERT_TRUE(client->ClickPath("Popups/GameMessage/Panel/Buttons/Button1"));
    // Closed again, or the last check would pass without the reset reply having opened it.
    LoginPanel::current->Close();

    PasswordReset::current->Init();
    PasswordReset::current->ResetReturn(json::Parse(R"({"success":1})"));
    client->Frames(1);
    EXPECT_EQ(client->BoxBody(), PasswordReset::kSent);
    EXPECT_FALSE(client->Shown("PasswordReset"));
    EXPECT_TRUE(client->Shown("LoginPanel"));
}

TEST_F(SignInScreen, EmailSignInSendsThePasswordOnlyInTheForm) {
    Start();
    ASSERT_TRUE(client->ClickPath("LoginAccount"));
    client->Fill("LoginPanel/Panel/Email", "rex@example.com");
    client->Fill("LoginPanel/Panel/Password", "secret-pass-99");
    // The password field shows only mask characters.
    auto* shown = client->Object("LoginPanel/Panel/Password")->GetComponent<TextField>();
    EXPECT_EQ(shown->GetText(), "secret-pass-99");
    EXPECT_EQ(shown->DisplayedText().find("secret"), std::string::npos);
    ASSERT_TRUE(client->ClickPath("LoginPanel/Panel/Submit"));
    const HttpRequest* r = LastTo("login-password.php");
    ASSERT_NE(r, nullptr);
    // The password must not be part of the address, only of the form.
    EXPECT_EQ(r->url.find("secret-pass-99"), std::string::npos);
    // No reply has been given yet: the panel closes on sending, and a tip fills the wait.
    EXPECT_FALSE(client->Shown("LoginPanel"));
    EXPECT_TRUE(IsTip(client->TextAt("AuthUI/AuthStartup/InfoBar/TipText")));
}

}  // namespace
}  // namespace mw
