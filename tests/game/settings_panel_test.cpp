#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "betting/BettingSlips.h"
#include "core/BuildVersion.h"
#include "core/GameSettings.h"
#include "core/Loading.h"
#include "core/RequestForm.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/CreateAccountPanel.h"
#include "core/screens/SettingsLayout.h"
#include "core/screens/SettingsPanel.h"
#include "engine/controls/ControlTester.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/services/LogHaptics.h"
#include "engine/text/RichText.h"
#include "race/BetData.h"
#include "tests/game/gamemanager_fixture.h"
#include "ui/QLFlexContainer.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {
namespace {

using testing::GameManagerScene;

// Object paths, each built from the ones above it. Constants in one file are initialised from top
// to bottom, so a path must stay below those it uses. kBody ends in a slash and kPanel does not.
const std::string kPanel = "SettingsScreens/SettingsPanel";
const std::string kBody = kPanel + "/Panel/Body/";
const std::string kSound = kBody + "Preferences/SoundSwitch";
const std::string kBackground = kBody + "Preferences/BackgroundSoundSwitch";
const std::string kNotifications = kBody + "Preferences/NotificationsSwitch";
const std::string kVibrations = kBody + "Preferences/VibrationsSwitch";
const std::string kSignOut = kBody + "Account/SignOut";
const std::string kAccount = kBody + "Account/AccountRow/Account";
const std::string kDelete = kBody + "Account/AccountRow/DeleteAccount";
const std::string kReport = kBody + "Account/Report/ReportText";
const std::string kSend = kBody + "Account/Report/SendReport";
const std::string kClose = kPanel + "/Panel/CloseButton";

// The race scene of a signed-in player on a stand-in server that answers everything with an
// empty object, with the settings opened from the navigation bar's button.
class SettingsPanelTest : public ::testing::Test {
protected:
    // Guest is 0 for a registered player and 1 for a guest. The player and the settings get the
    // same id and token, and the server its default reply, before the race loads, so that the
    // scene comes up signed in and its first requests are answered.
    void Start(int32_t guest = 0, std::shared_ptr<Haptics> haptics = nullptr,
               const std::string& name = "Tester") {
        // Assigning alone would not do: the new scene would be constructed before the old one was
        // destroyed.
        s.reset();  // one game at a time: the singletons are the living one's
        s = std::make_unique<GameManagerScene>(nullptr, std::move(haptics));
        s->http->SetDefaultReply(GameManagerScene::Reply("{}"));
        s->player().uid = 42;
        s->player().name = name;
        s->player().guest = guest;
        s->player().auth_token = "session";
        s->gm().gameSettings->loggedInPlayer = 42;
        s->gm().gameSettings->authTokenCached = "session";
        s->LoadRace();
        s->Frames(2);
    }
    // A failed assertion here returns from this helper only; the test goes on.
    void Open() {
        s->Click("SettingsButton");
        ASSERT_TRUE(s->Shown(kPanel));
    }
    // The path must name an existing object with a Toggle, as neither lookup is checked.
    bool On(const std::string& path) const {
        return s->engine.Find(path)->GetComponent<Toggle>()->IsOn();
    }
    // The reference belongs to the current game, so fetch it again after another Start.
    GameSettings& settings() { return *s->gm().gameSettings; }
    // Counts matching requests since Start, including those sent while the race loaded. The script
    // name is searched for within the address, so a query string after it does not matter.
    int Sent(const std::string& script) const {
        int n = 0;
        for (const auto& r : s->http->Requests()) {
            n += r.request.url.find("/app/" + script) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The most recent matching request, as each later match replaces the one before, or null if
    // there is none. The tests assert the count from Sent before they dereference it.
    const HttpRequest* Last(const std::string& script) const {
        const HttpRequest* found = nullptr;
        for (const auto& r : s->http->Requests()) {
            if (r.request.url.find("/app/" + script) != std::string::npos) {
                found = &r.request;
            }
        }
        return found;
    }
    void Type(const std::string& path, const std::string& text) {
        ControlTester tester(s->engine);
        ASSERT_TRUE(tester.Type(path, text)) << path;
    }

    // Null until Start has run, so no other helper may be called before it.
    std::unique_ptr<GameManagerScene> s;
};

// A player-written name is shown as written, never read as markup.
TEST_F(SettingsPanelTest, TheSignedInNameIsNotMarkup) {
    Start(0, nullptr, "<b>Rex</b>");
    Open();
    EXPECT_EQ(s->TextOf(kBody + "Preferences/SignedInAs"),
              "Signed in as " + RichText::Escape("<b>Rex</b>"));
    // The comparison above would also hold if Escape returned its input unchanged; this one shows
    // that the bracket is really gone.
    EXPECT_EQ(s->TextOf(kBody + "Preferences/SignedInAs").find('<'), std::string::npos);
}

TEST_F(SettingsPanelTest, SwitchesAreAppliedAndSavedWhenThePanelCloses) {
    Start();
    // Set before Open, because the switches take their positions from the settings as the panel
    // opens.
    settings().bgSound = true;
    Open();
    EXPECT_EQ(s->TextOf(kBody + "Preferences/SignedInAs"), "Signed in as Tester");
    EXPECT_EQ(s->TextOf(kSignOut + "/Label"), "<b>SIGN OUT</b>");
    EXPECT_TRUE(On(kSound));
    EXPECT_TRUE(On(kBackground));
    EXPECT_TRUE(On(kNotifications));

    // No background sound without sound; sound back on leaves it off.
    s->Click(kSound);
    EXPECT_FALSE(On(kSound));
    EXPECT_FALSE(On(kBackground));
    s->Click(kSound);
    EXPECT_FALSE(On(kBackground));
    // Third click on the sound switch: off, on, off. Both sounds now stand off in the panel while
    // the settings still hold the old values.
    s->Click(kSound);
    EXPECT_TRUE(settings().gameSound) << "nothing is applied before the panel closes";

    s->Click(kClose);
    EXPECT_FALSE(s->Shown(kPanel));
    EXPECT_FALSE(settings().gameSound);
    EXPECT_FALSE(settings().bgSound);
    EXPECT_EQ(SoundEffectPlayer::current->Clip(), SoundEffectPlayer::kClose);
    // Saved: a fresh load of the file has them.
    GameSettings reread(s->gm().Services().dataFolder);
    reread.Load();
    EXPECT_FALSE(reread.gameSound);
    EXPECT_FALSE(reread.bgSound);
    EXPECT_TRUE(reread.notifications);

    // The panel opens on the saved states, the knobs already at their ends.
    Open();
    EXPECT_FALSE(On(kSound));
    EXPECT_FALSE(On(kBackground));
    EXPECT_TRUE(s->Shown(kBackground + "/Track"));
    EXPECT_FALSE(s->Shown(kBackground + "/Track/On"));
    // The knob's x is measured from the middle of its track: negative is the off end, positive the
    // on end.
    EXPECT_LT(s->engine.Find(kSound + "/Track/Knob")->GetRect()->AnchoredPosition().x, 0.0f);
    EXPECT_GT(s->engine.Find(kNotifications + "/Track/Knob")->GetRect()->AnchoredPosition().x,
              0.0f);
}

TEST_F(SettingsPanelTest, NotificationsAreRegisteredAgainOnlyWhenTheyChanged) {
    // The token is static and outlives a game. It must be set before Start, since the race scene
    // registers it while loading, and is cleared at the end so that later tests do not inherit it.
    AuthStartup::firebaseToken = "device-token";
    Start();
    // Later counts are compared with this baseline, so the check does not depend on how many
    // registrations the start makes.
    const int atStart = Sent("setFirebaseToken.php");  // the race scene registers once
    Open();
    s->Click(kSound);
    s->Click(kClose);
    EXPECT_EQ(Sent("setFirebaseToken.php"), atStart);

    Open();
    s->Click(kNotifications);
    s->Click(kClose);
    ASSERT_EQ(Sent("setFirebaseToken.php"), atStart + 1);
    // Notifications were on, so one click sends active=0. The closing ampersand pins the whole
    // value.
    EXPECT_NE(Last("setFirebaseToken.php")->url.find("ftok=device-token&active=0&"),
              std::string::npos)
        << Last("setFirebaseToken.php")->url;
    AuthStartup::firebaseToken.clear();
}

// Each case starts a new game, so the expected request count is 0 or 1 and never adds up over the
// cases. A refused report leaves the panel open; a sent one closes it and empties the field.
TEST_F(SettingsPanelTest, AReportOfMoreThanFourCharactersGoesWithTheLastFourBets) {
    struct Case {
        std::string text;
        int bets;
        bool sent;
    };
    const Case cases[] = {
        {"abcd", 2, false},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 2, false},  // four letters in eight bytes
        {"abcde", 3, true},
        {"The slips froze", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Start();
        // Ids run upwards from 101, so the highest ids are the latest bets.
        for (int i = 1; i <= c.bets; ++i) {
            BetData bet;
            bet.betID = 100 + i;
            bet.betType = 1;
            bet.betAmount = i;
            s->player().bets[bet.betID] = bet;
        }
        Open();
        Type(kReport, c.text);
        s->Click(kSend);
        ASSERT_EQ(Sent("sendBugReport.php"), c.sent ? 1 : 0);
        EXPECT_EQ(s->Shown(kPanel), !c.sent);
        // Nothing was sent, so there is no last request to look at.
        if (!c.sent) {
            continue;
        }
        EXPECT_EQ(s->engine.Find(kReport)->GetComponent<TextField>()->GetText(), "");
        std::string bets;
        // With 10 bets this runs from 7 to 10, ids 107 to 110. With 3 bets, max(1, 0) starts it at
        // 1 and all three go along. The JSON texts are joined in rising order with no separator.
        for (int i = std::max(1, c.bets - 3); i <= c.bets; ++i) {
            bets += json::Dump(s->player().bets.at(100 + i).ToJSON());
        }
        // Compared in encoded form, so the field order matters: description first, then report.
        RequestForm form;
        form.AddField("description",
                      c.text + " [race ver: 1.6 app ver: " + std::string(BuildVersion()) + "]");
        form.AddField("report", bets);
        EXPECT_EQ(Last("sendBugReport.php")->body, form.Encode());
    }
}

TEST_F(SettingsPanelTest, AGuestRegistersItsAccountInsteadOfSigningOut) {
    Start(1);
    Open();
    EXPECT_EQ(s->TextOf(kSignOut + "/Label"), "<b>REGISTER ACCOUNT</b>");
    s->Click(kSignOut);
    EXPECT_FALSE(s->Shown(kPanel));
    EXPECT_TRUE(s->Shown("SettingsScreens/CreateAccountPanel"));
    // Gives a sign-out, had one been started, the frames to change the scene before the checks
    // that the session is untouched.
    s->Frames(2);
    EXPECT_EQ(s->SceneName(), "Race");
    EXPECT_EQ(settings().loggedInPlayer, 42);
    EXPECT_EQ(settings().authTokenCached, "session");
    EXPECT_EQ(s->player().uid, 42);
}

TEST_F(SettingsPanelTest, TheWebSiteOpensWithTheHelpMenuTracking) {
    // The tracking is joined with a question mark if the address has no query yet, and with an
    // ampersand if it has one.
    const std::pair<std::string, std::string> cases[] = {
        {"https://marrowind.example/",
         "https://marrowind.example/?utm_source=marrowind_app_1&utm_medium=helpmenu"},
        {"https://marrowind.example/news?lang=en",
         "https://marrowind.example/news?lang=en&utm_source=marrowind_app_1&utm_medium=helpmenu"},
    };
    for (const auto& [site, opened] : cases) {
        Start();
        BuildAddresses st = Config::settings();
        st.webSiteURL = site;
        Config::Apply(st);
        Open();
        s->Click(kBody + "Account/WebSite");
        // Stops the test here if nothing was opened, since back() on an empty list is undefined.
        ASSERT_FALSE(s->opener->Opened().empty());
        EXPECT_EQ(s->opener->Opened().back(), opened);
        EXPECT_TRUE(s->Shown(kPanel));
    }
}

TEST_F(SettingsPanelTest, TheAccountRowShowsTheDeleteControlBehindAConfirmation) {
    Start();
    Open();
    EXPECT_FALSE(s->Shown(kDelete));
    s->Click(kAccount);
    ASSERT_TRUE(s->Shown(kDelete));
    s->Click(kDelete);
    EXPECT_EQ(SoundEffectPlayer::current->Played().back(), SoundEffectPlayer::kBigTap);
    ASSERT_TRUE(s->Shown("Popups/GameMessage"));
    EXPECT_EQ(s->TextOf("Popups/GameMessage/Panel/HeaderBand/Header"),
              "<b>Delete Your Account?</b>");
    EXPECT_EQ(s->TextOf("Popups/GameMessage/Panel/Content/Body"),
              "Data deletion can take up to 2 weeks for us to process after which you will lose "
              "all your progress in the game.  Are you sure you want to go ahead with this?");
    s->Click("Popups/GameMessage/Panel/Buttons/Button2");  // NO
    EXPECT_EQ(Sent("request-platform-data-delete-logged-in.php"), 0);

    // Answering NO leaves the delete control on show, so it can be clicked again without opening
    // the account row first.
    s->Click(kDelete);
    s->Click("Popups/GameMessage/Panel/Buttons/Button1");  // YES
    EXPECT_EQ(Sent("request-platform-data-delete-logged-in.php"), 1);
    EXPECT_FALSE(Loading::IsShown()) << "not modal";

    // Hidden again every time the panel opens.
    s->Click(kClose);
    Open();
    EXPECT_FALSE(s->Shown(kDelete));
}

TEST_F(SettingsPanelTest, TheVibrationsSwitchIsOfferedOnlyWithHaptics) {
    Start();
    // Stored as off, so that a hidden switch writing an on state at closing would be noticed.
    settings().vibrations = false;
    Open();
    EXPECT_FALSE(s->Shown(kVibrations));
    s->Click(kClose);
    EXPECT_FALSE(settings().vibrations) << "a hidden switch keeps the stored choice";

    Start(0, std::make_shared<LogHaptics>());
    // The second game has its own settings, so the value is set again; the click must then turn it
    // from off to on.
    settings().vibrations = false;
    Open();
    ASSERT_TRUE(s->Shown(kVibrations));
    EXPECT_FALSE(On(kVibrations));
    s->Click(kVibrations);
    s->Click(kClose);
    EXPECT_TRUE(settings().vibrations);
}

TEST_F(SettingsPanelTest, EscapeClosesTheTopmostPanelAsItsCloseControlWould) {
    Start();
    // Bound to the engine of the game just started, so it must be created after Start and not be
    // used past another one.
    ControlTester keys(s->engine);
    Open();
    s->Click(kSound);
    keys.PressKey(KeyCode::Escape);
    EXPECT_FALSE(s->Shown(kPanel));
    EXPECT_FALSE(settings().gameSound) << "closed as the close button closes it: saved";

    // Typing: the first press ends the typing, the second closes.
    Open();
    // Leaves the field in typing state, which is what takes the first Escape.
    Type(kReport, "abc");
    keys.PressKey(KeyCode::Escape);
    EXPECT_TRUE(s->Shown(kPanel));
    keys.PressKey(KeyCode::Escape);
    EXPECT_FALSE(s->Shown(kPanel));

    // A question over the panel waits for its answer; the panel behind stays.
    Open();
    s->Click(kAccount);
    s->Click(kDelete);
    keys.PressKey(KeyCode::Escape);
    EXPECT_TRUE(s->Shown("Popups/GameMessage"));
    EXPECT_TRUE(s->Shown(kPanel));
    s->Click("Popups/GameMessage/Panel/Buttons/Button2");
    // With the question answered, Escape reaches the panel again.
    keys.PressKey(KeyCode::Escape);
    EXPECT_FALSE(s->Shown(kPanel));

    // Another screen's panel, and nothing open: nothing else happens.
    s->Click("SlipsButton");
    ASSERT_TRUE(BettingSlips::current && BettingSlips::current->Owner().ActiveSelf());
    keys.PressKey(KeyCode::Escape);
    EXPECT_FALSE(BettingSlips::current->Owner().ActiveSelf());
    // Nothing is open any more, and the press must not leave the race.
    keys.PressKey(KeyCode::Escape);
    EXPECT_EQ(s->SceneName(), "Race");
}

// With the longest name and every row shown, at every window shape: the panel passes the fit
// check every screen passes, wide windows get two columns, and the rows of a column or line
// never overlap.
TEST_F(SettingsPanelTest, FitsEveryWindowShape) {
    // Width alone does not decide the columns: 640x360 gets two while the wider 720x1280 gets one.
    const struct {
        int w, h;
        bool twoColumns;
    } shapes[] = {{1280, 720, true},
                  {720, 1280, false},
                  {2400, 1080, true},
                  {1024, 768, true},
                  {640, 360, true}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        // A guest has the longer REGISTER ACCOUNT label, haptics bring in the vibrations row, and
        // the click on the account row below adds the delete control.
        Start(1, std::make_shared<LogHaptics>(), "Wolfgang Amadeus Barkley");
        s->game().Resize(shape.w, shape.h);
        s->Frames(2);
        Open();
        s->Click(kAccount);
        s->Frames(20);
        GameObject* root = s->engine.Find(kPanel);
        const std::vector<std::string> faults = s->game().FitFaults(*root);
        EXPECT_TRUE(faults.empty()) << testing::HeadlessGame::Lines(faults);
        EXPECT_EQ(root->GetComponentInChildren<SettingsLayout>()->TwoColumns(), shape.twoColumns);
        int texts = 0;
        // Walks the visible tree below an object, counting non-empty texts and comparing the
        // children of each flex container pair by pair. It is a std::function because a lambda
        // held by auto could not call itself by name.
        std::function<void(GameObject&)> rows = [&](GameObject& o) {
            if (!o.ActiveInHierarchy()) {
                return;
            }
            if (const Text* text = o.GetComponent<Text>(); text && !text->GetText().empty()) {
                ++texts;
            }
            if (o.GetComponent<QLFlexContainer>()) {
                for (size_t i = 0; i < o.ChildCount(); ++i) {
                    for (size_t j = i + 1; j < o.ChildCount(); ++j) {
                        GameObject* a = o.Child(i);
                        GameObject* b = o.Child(j);
                        const Rect ra = a->GetRect()->CanvasRect();
                        const Rect rb = b->GetRect()->CanvasRect();
                        // Rectangles overlap when they cross on both axes by more than half a
                        // unit, which lets rounding pass. If one row ends at y = 40, a next row
                        // starting at 39.7 is fine (40.2 is not below 40), while one starting at
                        // 39 counts as overlapping.
                        const bool overlap = ra.x + 0.5f < rb.x + rb.w &&
                                             rb.x + 0.5f < ra.x + ra.w &&
                                             ra.y + 0.5f < rb.y + rb.h && rb.y + 0.5f < ra.y + ra.h;
                        // Hidden children keep a rectangle but take no part in the check.
                        EXPECT_FALSE(a->ActiveSelf() && b->ActiveSelf() && overlap)
                            << a->Path() << " and " << b->Name();
                    }
                }
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                rows(*o.Child(i));
            }
        };
        rows(*root);
        // Keeps the walk from passing for want of anything visible to compare.
        EXPECT_GE(texts, 12);
    }
}

}  // namespace
}  // namespace mw
