/*
 * Plays the settings panel through the whole game against an in-process server, from the player's
 * taps to the stored rows, outbox mails and saved settings file. One test signs in with a
 * registered account, turns the sound off, sends a bug report and signs out; the other turns a
 * guest into a registered player. The outbox directory links the two sides: account tokens and bug
 * reports are read from the mails written there. The helpers tap, type and run frames, and each
 * test runs on until a scene, message box or mail appears before it checks the result.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/BuildVersion.h"
#include "core/GameSettings.h"
#include "engine/controls/Toggle.h"
#include "tests/e2e/race_fixture.h"

namespace mw::e2e {
namespace {

const std::string kPanel = "SettingsScreens/SettingsPanel";
const std::string kBody = kPanel + "/Panel/Body/";
const std::string kSound = kBody + "Preferences/SoundSwitch";

// The game as it ships against the game server in this process: the settings opened from the
// race screen's navigation bar, driven by taps and typing.
class SettingsEndToEnd : public RaceFixture {
protected:
    // Taps a text field and types into it.
    void Type(const std::string& path, const std::string& text) {
        ASSERT_TRUE(Click(path));
        engine_->Events().TextInput(text);
        Frames(1);
    }
    // The new size stays in force after the call, so a series of shots has to end by going back to
    // the size the later taps expect.
    void ShootAt(int w, int h, const std::string& name) {
        game_->Resize(w, h);
        Frames(30);  // layouts follow, the panel's opening motion ends
        Shoot("settings/" + name);
    }
    // Returns the text of each outbox file whose name contains the kind between two dashes.
    // Directory order is unspecified, so callers first check that there is exactly one mail before
    // taking element 0.
    std::vector<std::string> Mails(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(server_->GetOutbox().Dir())) {
            // The dashes on both sides keep a kind from matching inside a longer word.
            if (e.path().filename().string().find("-" + kind + "-") != std::string::npos) {
                std::ifstream in(e.path());
                std::stringstream text;
                text << in.rdbuf();
                out.push_back(text.str());
            }
        }
        return out;
    }
    // A registered, activated account made the way a player makes one.
    void Register(const std::string& name, const std::string& email, const std::string& pw) {
        // Talks to the server directly, so the client under test knows nothing of this account
        // until it signs in.
        httplib::Client web("127.0.0.1", port_);
        auto created = web.Post("/app/createUser.php?ver=1.6&pfrm=1&chc=1",
                                "pw=" + pw + "&un=" + name + "&em=" + email + "&sub=0",
                                "application/x-www-form-urlencoded");
        // This shows only that a reply came back. That the account was made is proved by the
        // activation mail below.
        ASSERT_TRUE(created);
        const auto mails = Mails("activation");
        // Holds for the first registration of a test only, because earlier mails stay in the
        // outbox.
        ASSERT_EQ(mails.size(), 1u);
        std::smatch token;
        // The match keeps iterators into mails[0], so mails must outlive the use of token.
        ASSERT_TRUE(std::regex_search(mails[0], token, std::regex("t=([0-9a-f]{64})")));
        // Group 1 is the bare token without "t=", which is put back in front for the form.
        auto done = web.Post("/account/activate", "t=" + token[1].str(),
                             "application/x-www-form-urlencoded");
        ASSERT_TRUE(done);
        ASSERT_EQ(done->status, 200);
    }
    GameSettings& settings() { return *GameManager::instance->gameSettings; }
    // The settings from the navigation bar, once the panel's opening motion is over.
    void OpenSettings() {
        ASSERT_TRUE(Click("SettingsButton"));
        Frames(20);
        ASSERT_TRUE(Shown(kPanel));
    }
    // The path must name an existing object that carries a Toggle.
    bool On(const std::string& path) const {
        return engine_->Find(path)->GetComponent<Toggle>()->IsOn();
    }
};

TEST_F(SettingsEndToEnd, SoundOffABugReportAndSigningOut) {
    Register("Settings%20Tester", "tester%40example.com", "greyhound-99");
    ASSERT_TRUE(RunUntil(5, [&] { return Shown("LoginAccount") != nullptr; })) << log_;
    ASSERT_TRUE(Click("LoginAccount"));
    // Typed as a player would, so the plain address is used here and not the encoded form given to
    // Register.
    Type("AuthUI/LoginPanel/Panel/Email", "tester@example.com");
    Type("AuthUI/LoginPanel/Panel/Password", "greyhound-99");
    ASSERT_TRUE(Click("AuthUI/LoginPanel/Panel/Submit"));
    // Waits for the scene's name and its instance together, since later steps need a race scene
    // that is really there.
    ASSERT_TRUE(RunUntil(10, [&] {
        return engine_->ActiveScene().Name() == GameScenes::kRace && RaceScene::instance;
    })) << log_;
    // Kept now for the query on the server's storage; signing out later sets the player's uid to
    // 0.
    const int64_t uid = GameManager::instance->player->uid;
    Frames(180);  // the first race is set up behind the panel

    OpenSettings();
    EXPECT_EQ(Text(kBody + "Preferences/SignedInAs"), "Signed in as Settings Tester");
    EXPECT_EQ(Text(kBody + "Account/SignOut/Label"), "<b>SIGN OUT</b>");
    ShootAt(1280, 720, "settings_1280x720");
    ShootAt(720, 1280, "settings_720x1280");
    ShootAt(2400, 1080, "settings_2400x1080");
    ASSERT_TRUE(Click(kBody + "Account/AccountRow/Account"));
    ShootAt(720, 1280, "settings_account_720x1280");
    ASSERT_TRUE(Click(kBody + "Account/AccountRow/Account"));
    // Back to the fixture's own size before the remaining taps.
    ShootAt(kW, kH, "settings_again_1280x720");

    // Sound off takes the background sound with it.
    ASSERT_TRUE(Click(kSound));
    EXPECT_FALSE(On(kSound));
    EXPECT_FALSE(On(kBody + "Preferences/BackgroundSoundSwitch"));
    Frames(20);
    Shoot("settings/settings_sound_off");

    Type(kBody + "Account/Report/ReportText", "The slips froze after a win");
    ASSERT_TRUE(Click(kBody + "Account/Report/SendReport"));
    // Checked before the test waits for the reply, so sending has to close the panel by itself.
    EXPECT_FALSE(Shown(kPanel));
    // The switches flipped in the panel must have reached the settings object once it is closed.
    EXPECT_FALSE(settings().gameSound);
    EXPECT_FALSE(settings().bgSound);
    // Stored by the server and in the outbox for the support address.
    // The reply comes after the commit.
    ASSERT_TRUE(RunUntil(5, [&] { return GameManager::instance->RequestsInFlight() == 0; }));
    EXPECT_EQ(
        server_->GetStorage().Begin(server::TransactionMode::Read)->CountBugReportsSince(uid, 0),
        1);
    ASSERT_EQ(Mails("bugreport").size(), 1u);
    const std::string mail = Mails("bugreport")[0];
    // rfind with position 0 can match only at the very start, so this is a prefix test: the mail
    // has to open with the To line.
    EXPECT_EQ(mail.rfind("To: " + server_->Settings().supportEmail + "\r\n", 0), 0u) << mail;
    // The player's words arrive with the race and app versions added in brackets.
    EXPECT_NE(mail.find("The slips froze after a win [race ver: 1.6 app ver: " +
                        std::string(BuildVersion()) + "]"),
              std::string::npos)
        << mail;
    // The server's thanks come as a message box.
    ASSERT_TRUE(RunUntil(2, [&] { return Shown("Popups/GameMessage") != nullptr; }));
    Shoot("settings/report_thanks");
    // The box is closed first, so that the navigation bar can be tapped again.
    ASSERT_TRUE(Click("Popups/GameMessage/Panel/Buttons/Button1"));

    OpenSettings();
    EXPECT_FALSE(On(kSound)) << "the panel opens on the saved settings";
    ASSERT_TRUE(Click(kBody + "Account/SignOut"));
    ASSERT_TRUE(RunUntil(2, [&] { return engine_->ActiveScene().Name() == GameScenes::kAuth; }));
    Frames(10);  // the sign-in screen starts
    ASSERT_NE(log_.find("Player logged out"), std::string::npos);
    ASSERT_TRUE(Shown("LoginAccount"));
    EXPECT_EQ(Shown("LoginGuest"), nullptr) << "no guest button after signing out";
    // "Nobody" has two values: -1 in the settings and 0 in the player's uid.
    EXPECT_EQ(settings().loggedInPlayer, -1);
    EXPECT_EQ(settings().authTokenCached, "");
    EXPECT_EQ(GameManager::instance->player->uid, 0);
    EXPECT_EQ(GameManager::instance->player->name, "");
    // What was saved survives a fresh read of the file.
    GameSettings reread(std::make_shared<DataFolder>(clientDir_.Path()));
    reread.Load();
    EXPECT_EQ(reread.loggedInPlayer, -1);
    // Signing out forgets the player but keeps the preferences, so the sound is still off in the
    // file.
    EXPECT_FALSE(reread.gameSound);
    Shoot("settings/signed_out");
}

TEST_F(SettingsEndToEnd, AGuestRegistersFromTheSettingsAndKeepsItsPlayer) {
    SignInAndLoadRace();
    // Remembered to show at the end that registering kept the same player and did not make a new
    // one.
    const int64_t uid = GameManager::instance->player->uid;
    OpenSettings();
    EXPECT_EQ(Text(kBody + "Account/SignOut/Label"), "<b>REGISTER ACCOUNT</b>");
    // The same button serves both kinds of player: for a guest it is labelled for registering and
    // opens the account form, where a registered player would be signed out.
    ASSERT_TRUE(Click(kBody + "Account/SignOut"));
    EXPECT_FALSE(Shown(kPanel));
    ASSERT_TRUE(Shown("SettingsScreens/CreateAccountPanel"));
    const std::string form = "SettingsScreens/CreateAccountPanel/Panel/";
    Type(form + "Username", "Former Guest Hound");
    Type(form + "Password", "greyhound-99");
    Type(form + "PasswordConfirm", "greyhound-99");
    Type(form + "Email", "former.guest@example.com");
    Frames(20);
    Shoot("settings/register_guest");
    ASSERT_TRUE(Click(form + "Submit"));
    // Playing as a guest sends no activation mail, so the first one in the outbox belongs to this
    // form.
    ASSERT_TRUE(RunUntil(5, [&] { return Mails("activation").size() == 1; })) << log_;
    ASSERT_TRUE(RunUntil(2, [&] { return Shown("Popups/GameMessage") != nullptr; }));
    EXPECT_EQ(Text("Popups/GameMessage/Panel/Content/Body"),
              "Please check your email for the activation link and then you may login.");
    EXPECT_FALSE(Shown("SettingsScreens/CreateAccountPanel"));
    ASSERT_TRUE(Click("Popups/GameMessage/Panel/Buttons/Button1"));

    // The same player, still playing, under its new name.
    EXPECT_EQ(engine_->ActiveScene().Name(), GameScenes::kRace);
    EXPECT_EQ(GameManager::instance->player->uid, uid);
    // Looks the account up under the guest's old uid, so finding the new address there proves that
    // the server changed the existing record.
    const auto account =
        server_->GetStorage().Begin(server::TransactionMode::Read)->FindAccount(uid);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->email, "former.guest@example.com");
    OpenSettings();
    // The activation link is not followed in this test, yet the new name already shows.
    EXPECT_EQ(Text(kBody + "Preferences/SignedInAs"), "Signed in as Former Guest Hound");
}

}  // namespace
}  // namespace mw::e2e
