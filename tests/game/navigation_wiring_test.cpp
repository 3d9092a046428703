#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "betting/BettingPanel.h"
#include "betting/BettingSlips.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"
#include "race_view/art/RainEffect.h"
#include "tests/game/betting_slips_fixture.h"
#include "tests/support/LogCapture.h"

namespace mw::testing {
namespace {

// The screens as the game composes them: every call between them goes through the navigation
// the scenes were built with, none through a hook a test set.
class NavigationWiring : public BettingScreensFixture {
protected:
    std::string SlipsButtonText() const {
        GameObject* o = s->engine.Find("BetSlips");
        Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->GetText() : "<missing>";
    }
};

TEST_F(NavigationWiring, CollectingSlipsRefreshesTheBettingPanelsSlipCount) {
    auto lost = FinishedRace(1000101, 40);
    AddWinBet(11, lost->raceID, lost->raceTime, Box(*lost, 7));  // last: settled here, lost
    AddWinBet(12, 1000999, Now() + 600, 3);                      // not run yet
    s->Click("BetButton");
    Frames(1);
    ASSERT_TRUE(s->Shown("BettingPanel"));
    EXPECT_EQ(SlipsButtonText(), "<b>BET SLIPS(2)</b>");

    s->Click("BetSlips");
    ASSERT_TRUE(s->Shown("BettingSlips"));
    s->Click(SlipPath(11));
    Frames(2);
    ASSERT_TRUE(s->player().bets.count(11) == 0 || s->player().bets[11].claimed);
    s->Click("BettingScreens/BettingSlips/Panel/CloseButton");
    EXPECT_FALSE(s->Shown("BettingSlips"));
    EXPECT_EQ(SlipsButtonText(), "<b>BET SLIPS(1)</b>");
}

// With sound: the ambience plays only where there is an audio system.
class NavigationWiringWithSound : public NavigationWiring {
protected:
    NavigationWiringWithSound() { audio = std::make_shared<NullAudioSystem>(); }
};

TEST_F(NavigationWiringWithSound, TheBackgroundSoundSwitchReachesTheAmbienceAndTheRain) {
    GameSettings& settings = *s->gm().gameSettings;
    RaceScene& race = scene();
    RainEffect* rain = race.rain.Get();
    ASSERT_NE(rain, nullptr);
    struct Case {
        int condition;
        bool bgSound;
        float ambience;  // the loop's volume; -1: no loop plays
        bool rainMuted;
    };
    const Case cases[] = {{0, false, 0.0f, true},
                          {0, true, 0.3f, true},
                          {1, false, -1.0f, true},
                          {1, true, -1.0f, false}};
    for (const Case& c : cases) {
        settings.bgSound = true;
        race.race->trackCondition = c.condition;
        race.SetupRace();
        settings.bgSound = c.bgSound;
        settings.ApplyGameSettings();
        const auto& sources = audio->Sources();
        if (c.ambience < 0) {
            EXPECT_TRUE(sources.empty()) << c.condition << c.bgSound;
        } else {
            ASSERT_EQ(sources.size(), 1u) << c.condition << c.bgSound;
            EXPECT_FLOAT_EQ(sources.begin()->second.volume, c.ambience);
        }
        EXPECT_EQ(rain->Muted(), c.rainMuted) << c.condition << c.bgSound;
    }
}

// RACES and a hound link reach their screens; a screen not built yet is named in the log, once.
TEST_F(NavigationWiring, LinksReachTheirScreensAndScreensNotBuiltYetAreLogged) {
    s->Click("BetButton");
    Frames(1);
    LogCapture log;
    s->Click("Races");
    EXPECT_EQ(log.Count("that screen is not built yet"), 0u);
    EXPECT_EQ(s->LastUrl().find("getRaces.php") != std::string::npos, true) << s->LastUrl();
    EXPECT_FALSE(s->Shown("BettingPanel"));

    struct Case {
        const char* link;
        const char* line;     // the log line of a screen not built yet
        const char* request;  // the request of a built one
    };
    const Case cases[] = {{"ViewRunner 41", nullptr, "getRunner.php?id=41"},
                          {"ViewUser 900", "open UserDetail 900: ", nullptr},
                          {"ViewRunner", nullptr, nullptr},
                          {"ViewUser 9 9", nullptr, nullptr}};
    for (const Case& c : cases) {
        log.lines.clear();
        const size_t sent = s->http->Requests().size();
        s->gm().HandleGenericLinks(c.link);
        EXPECT_EQ(log.Count("that screen is not built yet"), c.line ? 1u : 0u) << c.link;
        if (c.line) {
            EXPECT_EQ(log.Count(c.line), 1u) << c.link;
        }
        if (c.request) {
            ASSERT_GT(s->http->Requests().size(), sent) << c.link;
            EXPECT_NE(s->LastUrl().find(c.request), std::string::npos) << s->LastUrl();
        }
    }
    // The built pop-ups close without a word about the others.
    log.lines.clear();
    GameManager::CloseAllPopups();
    EXPECT_EQ(log.Count("that screen is not built yet"), 0u);
    EXPECT_FALSE(s->Shown("KennelScreens/RunnerDetailShort"));
}

// A "ViewResults" link opens the results panel of that race.
TEST_F(NavigationWiring, AResultsLinkOpensTheResultsPanel) {
    JSONObject race = RaceJSON(1000102, Now() - 50, 77);
    race["st"] = "4";
    race["rid"] = 91;
    JSONObject reply = JSONObject::object();
    reply["race"] = race;
    s->http->AddReply("getRace.php", GameManagerScene::Reply(reply.dump()));
    s->gm().HandleGenericLinks("ViewResults 1000102");
    Frames(2);
    EXPECT_TRUE(s->Shown("RaceResults"));
    EXPECT_EQ(RaceResults::current->raceData->raceID, 1000102);
}

}  // namespace
}  // namespace mw::testing
