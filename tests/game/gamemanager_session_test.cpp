/*
 * Covers what the game manager does around a session: reading links, catching up timers after time
 * away, the rating prompt, the development sign-in, the cash display and the hooks it gives the
 * race model. The timer tests put tweens of known length in place, report time away and compare
 * how far the tweens moved. The others trigger one manager call and read the popup, the player or
 * the opened links. The device clock and the race hooks are process-wide, so a test that changes
 * them has to leave them as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/Utils.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceHooks.h"
#include "race_view/RaceScene.h"
#include "tests/game/gamemanager_fixture.h"
#include "ui/CountdownText.h"

namespace mw {
namespace {

using testing::GameManagerScene;

TEST(GameManagerSessionTest, LinksNeedExactlyAKindAndADecimalId) {
    struct Case {
        const char* link;
        bool valid;
        const char* kind;
        int64_t id;
    };
    // Exactly one space between two parts, the second a decimal number. A doubled space fails just
    // as a third part does.
    const std::vector<Case> cases = {
        {"ViewRunner 12", true, "ViewRunner", 12},
        {"ViewUser 7", true, "ViewUser", 7},
        {"ViewResults 1000042", true, "ViewResults", 1000042},
        {"Anything 3", true, "Anything", 3},  // parsed; the dispatch ignores it
        {"ViewRunner", false, "", 0},
        {"ViewRunner ", false, "", 0},
        {"ViewRunner 12 13", false, "", 0},
        {"ViewRunner  12", false, "", 0},
        {"ViewRunner abc", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto link = GameManager::ParseLink(c.link);
        ASSERT_EQ(link.has_value(), c.valid) << '"' << c.link << '"';
        // The kind and id columns count only for valid links; in the other rows they are fillers.
        if (link) {
            EXPECT_EQ(link->kind, c.kind);
            EXPECT_EQ(link->id, c.id);
        }
    }
}

TEST(GameManagerSessionTest, TimeInTheBackgroundAdvancesTheRaceTimers) {
    GameManagerScene s;
    s.LoadRace();
    RaceScene* race = RaceScene::instance;
    ASSERT_NE(race, nullptr);
    TweenManager& tweens = s.engine.Tweens();
    // The test starts both tweens itself so that their lengths are known: 120 s and 100 s.
    race->countdownTween = tweens.Start(race->Owner().Id(), "countdown", 0.0f, 1.0f, 120.0f);
    race->getRaceWinTween = tweens.Start(race->Owner().Id(), "getRaceWin", 0.0f, 1.0f, 100.0f);
    s.Frames();
    const float countdownBefore = race->countdownTween.Elapsed();
    s.gm().UpdateTimers(30.0f);
    EXPECT_NEAR(race->countdownTween.Elapsed() - countdownBefore, 30.0f, 0.01f);
    // The extra 1/60 s is the one frame stepped before the jump.
    EXPECT_NEAR(race->getRaceWinTween.Elapsed(), 30.0f + 1.0f / 60.0f, 0.02f);
    // Longer than the wait: the tween completes.
    s.gm().UpdateTimers(80.0f);
    // 30 + 80 s is past the tween's 100 s, so the jump has to finish it rather than leave it
    // running beyond its end.
    EXPECT_FALSE(race->getRaceWinTween.IsRunning());
    EXPECT_TRUE(race->getRaceWinTween.IsCompleted());
}

// Coming back moves the race countdown on by the real time away, once: frames that ran while
// unfocused count as they ran, a stalled loop is caught up, and focus and pause together count
// their overlap once.
TEST(GameManagerSessionTest, TimeAwayCountsOnceWhetherTheLoopRanOrStalled) {
    // One event in a scripted absence. Frames moves both the wall clock and the game, Stall only
    // the wall clock.
    struct Step {
        enum Kind { Focus, Pause, Frames, Stall } kind;
        double value;  // Focus/Pause: 1 = away, 0 = back; Frames: count; Stall: seconds
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double expected;  // seconds the countdown moved on
    };
    // Time away that the frames didn't cover is added on return. In the last case 5.5 s pass on
    // the wall, 30 frames already moved the tween 0.5 s, and the other 5 s are caught up. The
    // stall in the third case comes before the pause, so it adds nothing.
    const std::vector<Case> cases = {
        {"unfocused, loop running 1 s",
         {{Step::Focus, 1}, {Step::Frames, 60}, {Step::Focus, 0}},
         1.0},
        {"unfocused, loop stalled 30 s",
         {{Step::Focus, 1}, {Step::Stall, 30}, {Step::Focus, 0}},
         30.0},
        {"minimised for 0 s after a 2 s stall",
         {{Step::Stall, 2}, {Step::Pause, 1}, {Step::Pause, 0}},
         0.0},
        {"minimised with the loop running 2 s",
         {{Step::Pause, 1}, {Step::Frames, 120}, {Step::Pause, 0}},
         2.0},
        {"focus lost, minimised, 10 s stalled, restored, focus back",
         {{Step::Focus, 1},
          {Step::Pause, 1},
          {Step::Stall, 10},
          {Step::Pause, 0},
          {Step::Focus, 0}},
         10.0},
        {"half a second of frames, then a 5 s stall",
         {{Step::Focus, 1}, {Step::Frames, 30}, {Step::Stall, 5}, {Step::Focus, 0}},
         5.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManagerScene s;
        double wall = 100.0;
        // Captured by reference, so the engine sees each later change to wall.
        s.engine.SetWallClock([&wall] { return wall; });
        s.LoadRace();
        RaceScene* race = RaceScene::instance;
        ASSERT_NE(race, nullptr);
        // 600 s is far longer than any absence in the table, so the tween can't complete and cut
        // the measurement short.
        race->countdownTween =
            s.engine.Tweens().Start(race->Owner().Id(), "countdown", 0.0f, 1.0f, 600.0f);
        s.Frames();
        const double before = race->countdownTween.Elapsed();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Focus:
                    // This call takes true for having focus and the pause call takes true for
                    // being away, so only this one turns the value round.
                    s.gm().OnApplicationFocus(step.value == 0);
                    break;
                case Step::Pause:
                    s.gm().OnApplicationPause(step.value != 0);
                    break;
                case Step::Frames:
                    for (int i = 0; i < static_cast<int>(step.value); ++i) {
                        // The wall moves by the same 1/60 s as the tween in a frame, so time that
                        // ran normally leaves nothing to catch up.
                        wall += 1.0 / 60.0;
                        s.Frames();
                    }
                    break;
                case Step::Stall:
                    wall += step.value;
                    break;
            }
        }
        EXPECT_NEAR(race->countdownTween.Elapsed() - before, c.expected, 0.01);
    }
}

TEST(GameManagerSessionTest, WheelCountdownFollowsTheNextBonusAndTheBackground) {
    GameManagerScene s;
    s.LoadRace();
    Utils::SetDeviceClock([] { return int64_t{1'700'000'000}; });
    // The countdown is built by hand and not handed to the manager, so the reply's "bnext" has to
    // find its own way to it.
    GameObject* wheel = s.engine.CreateUIObject("WheelButton");
    GameObject* label = wheel->CreateUIChild("Countdown");
    auto* countdown = label->AddComponent<CountdownText>();
    countdown->textToUpdate = label->AddComponent<Text>();
    s.http->AddReply("spinWheelV3.php",
                     GameManagerScene::Reply(R"({"bnext":1700000600,"time":1700000000})"));
    s.gm().RequestAPI("spinWheelV3.php", {});
    s.Frames();
    EXPECT_EQ(countdown->timeToCountTo, 1700000600);
    TweenManager& tweens = s.engine.Tweens();
    // Tweens are looked up by the owning object's id and a name, so the component's own
    // TweenName() is used.
    const Tween timer = tweens.Find(label->Id(), countdown->TweenName());
    ASSERT_TRUE(timer.IsRunning());
    const float before = timer.Elapsed();
    s.gm().UpdateTimers(20.0f);
    // No frame runs between the two readings, so the 20 s come from UpdateTimers alone.
    EXPECT_NEAR(timer.Elapsed() - before, 20.0f, 0.01f);
    Utils::SetDeviceClock({});
}

TEST(GameManagerSessionTest, RatingPromptLeadsToTheStoreOrToFeedback) {
    {
        // The inner scope ends this game before the second one below is made, since both use
        // GameManager::instance.
        GameManagerScene s;
        s.player().uid = 5;
        s.gm().RateGameRequest();
        EXPECT_EQ(s.TextOf("Popups/GameMessage/Panel/HeaderBand/Header"), "<b>Love Marrowind?</b>");
        s.Click("Popups/GameMessage/Panel/Buttons/Button1");  // "It's good!"
        EXPECT_EQ(GameMessage::currentMsg.header, "Please Rate");
        EXPECT_EQ(GameMessage::currentMsg.icon, "Heart");
        s.Click("Popups/GameMessage/Panel/Buttons/Button2");  // "Maybe Later"
        // "Maybe Later" leaves the flag unset and opens nothing, so the prompt can be gone through
        // again below.
        EXPECT_FALSE(s.player().hasRated);
        EXPECT_TRUE(s.opener->Opened().empty());

        s.gm().RateGameRequest();
        s.Click("Popups/GameMessage/Panel/Buttons/Button1");
        s.Click("Popups/GameMessage/Panel/Buttons/Button1");  // "RATE US"
        EXPECT_TRUE(s.player().hasRated);
        EXPECT_EQ(s.opener->Opened(), std::vector<std::string>{"https://store.test/marrowind"});
        // A second Player on the same data folder shows that the flag was written to storage and
        // not only set in memory. It is given the same uid before loading.
        Player reread(s.gm().Services().dataFolder);
        reread.uid = 5;
        ASSERT_TRUE(reread.Load());
        EXPECT_TRUE(reread.hasRated);
    }
    GameManagerScene s;
    s.gm().RateGameRequest();
    s.Click("Popups/GameMessage/Panel/Buttons/Button2");  // "Could be better"
    EXPECT_EQ(GameMessage::currentMsg.header, "Let us know");
    EXPECT_EQ(GameMessage::currentMsg.body,
              "Before rating the game poorly please let us know how we can improve the game for "
              "you!  Email us at help@game.test");
    // Choosing feedback also sets the flag, though no store page was opened.
    EXPECT_TRUE(s.player().hasRated);
    EXPECT_TRUE(s.opener->Opened().empty());
}

TEST(GameManagerSessionTest, DevelopmentSignInPostsTheAccountAndLoadsTheRace) {
    GameManagerScene s;
    // Starts from a copy of the current settings, because Apply takes the whole set and the test
    // server's address must be kept.
    BuildAddresses settings = Config::settings();
    settings.devAccountEmail = "dev@game.test";
    settings.devAccountPassword = "s3cret pass";
    Config::Apply(settings);
    s.http->AddReply("login-password.php", GameManagerScene::Reply(R"({"fail":1})"));
    s.gm().LoginTestUser();
    EXPECT_EQ(s.http->Requests().back().request.body, "un=dev%40game.test&pw=s3cret+pass");
    // As many frames as the successful sign-in below needs to reach the race, so still being in
    // "Auth" means that the refusal was respected.
    s.Frames(2);
    EXPECT_EQ(s.SceneName(), "Auth");  // a refusal changes nothing

    s.http->AddReply("login-password.php",
                     GameManagerScene::Reply(R"({"success":1,"uid":"8","tok":"tk"})"));
    s.gm().LoginTestUser();
    s.Frames(2);
    EXPECT_EQ(s.SceneName(), "Race");
    // The uid comes as a quoted string and has to be stored as a number.
    EXPECT_EQ(s.player().uid, 8);
    EXPECT_EQ(s.player().auth_token, "tk");
}

TEST(GameManagerSessionTest, CashShineFadesOutOnItsOwnTween) {
    GameManagerScene s;
    s.LoadRace();
    s.player().cash = 2500;
    // The argument asks for the shine along with the new amount.
    s.gm().UpdatePlayerCash(true);
    EXPECT_EQ(RaceScene::instance->cashText->GetText(), "2,500");
    UIImage* shine = RaceScene::instance->coinShine.Get();
    ASSERT_NE(shine, nullptr);
    EXPECT_TRUE(shine->Owner().ActiveSelf());
    EXPECT_TRUE(s.engine.Tweens().IsRunning(shine->Owner().Id(), "CoinShine"));
    s.Frames(45);  // 0.75 s
    // Half gone after 45 frames at 60 a second, which fits an even fade over 1.5 s.
    EXPECT_NEAR(shine->color.a, 0.5f, 0.05f);
    // 105 frames in total are 1.75 s, past the end of the fade, when the image must be switched
    // off and not just transparent.
    s.Frames(60);
    EXPECT_FALSE(shine->Owner().ActiveSelf());
}

TEST(GameManagerSessionTest, RaceModelReachesTheClientThroughItsHooks) {
    // Keeps hold of the hooks installed before the game starts, to compare with at the end.
    std::shared_ptr<RaceHooks> before = RaceHooks::Installed();
    {
        GameManagerScene s;
        Utils::SetDeviceClock([] { return int64_t{1'000'000}; });
        Utils::TimeSync(1'000'500);
        s.gm().player->uid = 42;
        // The device clock stands at 1,000,000 and the server reported 1,000,500, so the race
        // model must get the device time plus the 500 s offset.
        EXPECT_EQ(RaceHooks::Get().GetSyncTime(), 1'000'500);
        EXPECT_EQ(RaceHooks::Get().GetPlayerID(), 42);
        RaceHooks::Get().ShowMessage("ERROR", "The race could not be drawn");
        s.Frames();
        EXPECT_TRUE(GameMessage::IsShown());
        EXPECT_EQ(GameMessage::currentMsg.header, "ERROR");
        // An empty function gives the device clock back while the game is still alive.
        Utils::SetDeviceClock(nullptr);
    }
    // The manager gone, the race model is back on what it had before.
    EXPECT_EQ(RaceHooks::Installed(), before);
}

}  // namespace
}  // namespace mw
