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
    race->countdownTween = tweens.Start(race->Owner().Id(), "countdown", 0.0f, 1.0f, 120.0f);
    race->getRaceWinTween = tweens.Start(race->Owner().Id(), "getRaceWin", 0.0f, 1.0f, 100.0f);
    s.Frames();
    const float countdownBefore = race->countdownTween.Elapsed();
    s.gm().UpdateTimers(30.0f);
    EXPECT_NEAR(race->countdownTween.Elapsed() - countdownBefore, 30.0f, 0.01f);
    EXPECT_NEAR(race->getRaceWinTween.Elapsed(), 30.0f + 1.0f / 60.0f, 0.02f);
    // Longer than the wait: the tween completes.
    s.gm().UpdateTimers(80.0f);
    EXPECT_FALSE(race->getRaceWinTween.IsRunning());
    EXPECT_TRUE(race->getRaceWinTween.IsCompleted());
}

TEST(GameManagerSessionTest, WheelCountdownFollowsTheNextBonusAndTheBackground) {
    GameManagerScene s;
    s.LoadRace();
    Utils::SetDeviceClock([] { return int64_t{1'700'000'000}; });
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
    const Tween timer = tweens.Find(label->Id(), countdown->TweenName());
    ASSERT_TRUE(timer.IsRunning());
    const float before = timer.Elapsed();
    s.gm().UpdateTimers(20.0f);
    EXPECT_NEAR(timer.Elapsed() - before, 20.0f, 0.01f);
    Utils::SetDeviceClock({});
}

TEST(GameManagerSessionTest, RatingPromptLeadsToTheStoreOrToFeedback) {
    {
        GameManagerScene s;
        s.player().uid = 5;
        s.gm().RateGameRequest();
        EXPECT_EQ(s.TextOf("Popups/GameMessage/Panel/HeaderBand/Header"), "<b>Love Marrowind?</b>");
        s.Click("Popups/GameMessage/Panel/Buttons/Button1");  // "It's good!"
        EXPECT_EQ(GameMessage::currentMsg.header, "Please Rate");
        EXPECT_EQ(GameMessage::currentMsg.icon, "Heart");
        s.Click("Popups/GameMessage/Panel/Buttons/Button2");  // "Maybe Later"
        EXPECT_FALSE(s.player().hasRated);
        EXPECT_TRUE(s.opener->Opened().empty());

        s.gm().RateGameRequest();
        s.Click("Popups/GameMessage/Panel/Buttons/Button1");
        s.Click("Popups/GameMessage/Panel/Buttons/Button1");  // "RATE US"
        EXPECT_TRUE(s.player().hasRated);
        EXPECT_EQ(s.opener->Opened(), std::vector<std::string>{"https://store.test/marrowind"});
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
    EXPECT_TRUE(s.player().hasRated);
    EXPECT_TRUE(s.opener->Opened().empty());
}

TEST(GameManagerSessionTest, DevelopmentSignInPostsTheAccountAndLoadsTheRace) {
    GameManagerScene s;
    Settings settings = Config::settings();
    settings.devAccountEmail = "dev@game.test";
    settings.devAccountPassword = "s3cret pass";
    Config::Apply(settings);
    s.http->AddReply("login-password.php", GameManagerScene::Reply(R"({"fail":1})"));
    s.gm().LoginTestUser();
    EXPECT_EQ(s.http->Requests().back().request.body, "un=dev%40game.test&pw=s3cret+pass");
    s.Frames(2);
    EXPECT_EQ(s.SceneName(), "Auth");  // a refusal changes nothing

    s.http->AddReply("login-password.php",
                     GameManagerScene::Reply(R"({"success":1,"uid":"8","tok":"tk"})"));
    s.gm().LoginTestUser();
    s.Frames(2);
    EXPECT_EQ(s.SceneName(), "Race");
    EXPECT_EQ(s.player().uid, 8);
    EXPECT_EQ(s.player().auth_token, "tk");
}

TEST(GameManagerSessionTest, CashShineFadesOutOnItsOwnTween) {
    GameManagerScene s;
    s.LoadRace();
    s.player().cash = 2500;
    s.gm().UpdatePlayerCash(true);
    EXPECT_EQ(RaceScene::instance->cashText->GetText(), "2,500");
    UIImage* shine = RaceScene::instance->coinShine.Get();
    ASSERT_NE(shine, nullptr);
    EXPECT_TRUE(shine->Owner().ActiveSelf());
    EXPECT_TRUE(s.engine.Tweens().IsRunning(shine->Owner().Id(), "CoinShine"));
    s.Frames(45);  // 0.75 s
    EXPECT_NEAR(shine->color.a, 0.5f, 0.05f);
    s.Frames(60);
    EXPECT_FALSE(shine->Owner().ActiveSelf());
}

TEST(GameManagerSessionTest, RaceModelReachesTheClientThroughItsHooks) {
    std::shared_ptr<RaceHooks> before = RaceHooks::Installed();
    {
        GameManagerScene s;
        Utils::SetDeviceClock([] { return int64_t{1'000'000}; });
        Utils::TimeSync(1'000'500);
        s.gm().player->uid = 42;
        EXPECT_EQ(RaceHooks::Get().GetSyncTime(), 1'000'500);
        EXPECT_EQ(RaceHooks::Get().GetPlayerID(), 42);
        RaceHooks::Get().ShowMessage("ERROR", "The race could not be drawn");
        s.Frames();
        EXPECT_TRUE(GameMessage::IsShown());
        EXPECT_EQ(GameMessage::currentMsg.header, "ERROR");
        Utils::SetDeviceClock(nullptr);
    }
    // The manager gone, the race model is back on what it had before.
    EXPECT_EQ(RaceHooks::Installed(), before);
}

}  // namespace
}  // namespace mw
