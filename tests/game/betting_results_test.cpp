/*
 * Checks the race results panel from opening to closing, over the race scene that the shared
 * fixture sets up. A test makes a finished race, or turns one into the player's own, opens it by
 * Init, a link or navigation, lets frames pass and reads back texts, colours, cash, sounds and
 * request counts. The panel is one object behind a static pointer; flags such as rankedUp,
 * scrapEarned and promoted are set on it by the test and must be cleared once used. The last test
 * covers the pass/fail popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "betting/BettingPanel.h"
#include "betting/BettingSounds.h"
#include "betting/HeldResults.h"
#include "betting/PassFail.h"
#include "betting/RaceResults.h"
#include "betting/ResultItem.h"
#include "core/AchievementMessage.h"
#include "core/MessageData.h"
#include "core/Navigation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "tests/game/betting_slips_fixture.h"
#include "tests/support/LogCapture.h"

namespace mw::testing {
namespace {

// Parent of the rows. It ends in a slash so that a row's name can follow directly, as in kList +
// "Result3".
constexpr const char* kList = "BettingScreens/RaceResults/Panel/Scroll/List/";

class Results : public BettingScreensFixture {
protected:
    // A drawn race turned into the player's own race (id -1): the hounds finishing in
    // `mine` and `theirs` (0-based places, -1 for none) belong to the player and to player 900.
    std::shared_ptr<RaceData> PlayerRace(int mine, int theirs, int32_t bonus = 0) {
        auto race = FinishedRace(1000401, 60, false);
        // This copy is shallow: positions still points at the entries of the drawn, cached race.
        // That is why the lambda below clones an entry and its runner before changing owner and
        // id; writing in place would change the public race too.
        auto own = std::make_shared<RaceData>(*race);
        own->raceID = -1;
        own->playerRace = true;
        own->bonusPayout = bonus;
        auto give = [&](int place, int32_t owner, int64_t houndID) {
            if (place < 0) {
                return;
            }
            auto entry = std::make_shared<RunnerRaceData>(*own->positions[place]);
            entry->runnerData = std::make_shared<RunnerData>(*entry->runnerData);
            entry->runnerData->ownerID = owner;
            entry->runnerData->id = houndID;
            own->positions[place] = entry;
        };
        give(mine, static_cast<int32_t>(s->player().uid), 31);
        // The rival's hound gets id 41, the id that the profile request is checked for when its
        // row is tapped.
        give(theirs, 900, 41);
        return own;
    }
    // Takes a 1-based position, unlike PlayerRace with its 0-based places: the hound at place 2 is
    // in Row(3). Gives null when the row or its ResultItem is not there, so tests that may miss a
    // row check it first.
    ResultItem* Row(int position) const {
        GameObject* o = s->engine.Find(std::string(kList) + "Result" + std::to_string(position));
        return o ? o->GetComponent<ResultItem>() : nullptr;
    }
    std::string RowText(int position, const std::string& part) const {
        return s->TextOf(std::string(kList) + "Result" + std::to_string(position) + "/" + part);
    }
    RaceResults& results() const { return *RaceResults::current; }
};

TEST_F(Results, PublicRaceWithItsBigBetsOpensWithoutAskingAndListsTheField) {
    auto race = FinishedRace(1000042, 60);
    // Taken just before Init, so requests made earlier by the scene do not disturb the comparison.
    const int before = Requests("getRace.php");
    results().Init(race);
    Frames(1);
    EXPECT_EQ(Requests("getRace.php"), before);
    ASSERT_TRUE(s->Shown("RaceResults"));

    EXPECT_EQ(s->TextOf("BettingScreens/RaceResults/Panel/RaceHeader/RaceNumber"), "<b>#042</b>");
    // The line stands at 145 beside the race number. The player's own race hides that number, and
    // there the line is expected at 15.
    EXPECT_EQ(results().headerLine->GetRect()->AnchoredPosition().x, 145.0f);
    EXPECT_EQ(s->TextOf(std::string(kList) + "Dividends/Box/Exotics"),
              "Exacta: " + RaceUtils::FloatText(race->quin) +
                  "\nTrifecta: " + RaceUtils::FloatText(race->tri));
    EXPECT_EQ(s->TextOf(std::string(kList) + "Dividends/BigBetsBox/BigBets"),
              "Big bets: Alice $500 on 3");
    // Eight runners and the dividends box make nine rows.
    ASSERT_EQ(results().Rows().size(), 9u);
    const char* places[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    const uint32_t medals[] = {0xEED500, 0xD6F2F5, 0xD2A047, 0xEDEDED};
    for (int p = 1; p <= 8; ++p) {
        SCOPED_TRACE(p);
        const auto& entry = race->positions[p - 1];
        ResultItem* row = Row(p);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(RowText(p, "Medal/Position"), std::string("<b>") + places[p - 1] + "</b>");
        // The first three places have a colour each and the rest share the fourth: place 2 reads
        // index 1, while place 7 is cut to 4 and reads index 3.
        EXPECT_EQ(row->medal->color, Color::FromRGB(medals[std::min(p, 4) - 1]));
        EXPECT_EQ(RowText(p, "Name"), "<b>" + entry->runnerData->name + "</b>");
        char time[32];
        std::snprintf(time, sizeof time, "%.2fs", static_cast<double>(entry->time));
        EXPECT_EQ(RowText(p, "Time"), time);
        EXPECT_EQ(RowText(p, "Odds"), RaceUtils::FloatText(entry->odds1) + " | " +
                                          RaceUtils::FloatText(entry->odds2) + " | " +
                                          RaceUtils::FloatText(entry->odds3));
        EXPECT_EQ(row->background->color, ResultItem::kPublicRow);
    }
}

TEST_F(Results, RaceWithoutItsResultHereIsFetched) {
    // A chat link to a race this client never drew.
    JSONObject j = RaceJSON(1000777, Now() - 300, 321);
    j["st"] = "4";
    j["rid"] = 654;
    j["bb"] = "No big bets";
    JSONObject reply = JSONObject::object();
    reply["race"] = j;
    // The reply must be queued before the link is followed, as following it sends the request. The
    // frames afterwards let the reply arrive and the panel open.
    s->http->AddReply("getRace.php?id=1000777", GameManagerScene::Reply(reply.dump()));
    s->gm().HandleGenericLinks("ViewResults 1000777");
    Frames(3);
    ASSERT_TRUE(s->Shown("RaceResults"));
    EXPECT_EQ(results().Rows().size(), 9u);
    EXPECT_EQ(s->TextOf(std::string(kList) + "Dividends/BigBetsBox/BigBets"), "No big bets");
}

// A results link always asks the server, even for a race drawn here with its big bets: bets
// placed later come only with the reply.
TEST_F(Results, ResultsLinkAsksTheServerEvenForADrawnRace) {
    const int64_t id = 1000046;
    ASSERT_TRUE(FinishedRace(id, 60));
    // Uses the same formulas as FinishedRace, so the reply describes the race already drawn: for
    // 1000046, did is 575 + 11 = 586 and rid, below, is 278 + 7 = 285. What differs is the big
    // bets text.
    JSONObject j = RaceJSON(id, Now() - 60, static_cast<int32_t>(id % 977) + 11);
    j["st"] = "4";
    j["rid"] = static_cast<int32_t>(id % 541) + 7;
    // The text holds a backslash and an n, not a line break. The last check expects the panel to
    // show a real line break in their place.
    j["bb"] = "Big bets: Alice $500 on 3\\nBob $9,000 on 5";
    JSONObject reply = JSONObject::object();
    reply["race"] = j;
    s->http->AddReply("getRace.php?id=1000046", GameManagerScene::Reply(reply.dump()));
    s->gm().HandleGenericLinks("ViewResults 1000046");
    Frames(3);
    EXPECT_EQ(Requests("getRace.php?id=1000046"), 1);
    ASSERT_TRUE(s->Shown("RaceResults"));
    EXPECT_EQ(s->TextOf(std::string(kList) + "Dividends/BigBetsBox/BigBets"),
              "Big bets: Alice $500 on 3\nBob $9,000 on 5");
}

TEST_F(Results, ReplyWithoutARaceLeavesThePanelAsItWas) {
    auto race = FinishedRace(1000043, 60, false);  // drawn, but its big bets never came
    // A well-formed reply that carries no race. Init asks because the big bets are missing, and
    // with nothing to fill them in, the panel must stay closed.
    s->http->AddReply("getRace.php?id=1000043", GameManagerScene::Reply("{\"messages\":[]}"));
    results().Init(race);
    Frames(3);
    EXPECT_EQ(Requests("getRace.php?id=1000043"), 1);
    EXPECT_FALSE(s->Shown("RaceResults"));
}

// The player's own race: what it pays, how rows read, and the challenge banner.
struct OwnRaceCase {
    const char* name;
    int mine, theirs;  // 0-based places, -1: no such hound
    int32_t bonus;
    bool replay;
    // Whether cash must grow and the win sound must play. It is independent of the prize text,
    // which a replay shows as well.
    bool paid;
    const char* banner;  // "" none
    const char* sound;   // "" none
};

// Test lists show a case by its name, not by its bytes.
void PrintTo(const OwnRaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Results already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class OwnRace : public Results, public ::testing::WithParamInterface<OwnRaceCase> {};

TEST_P(OwnRace, PaysAndShows) {
    const OwnRaceCase& c = GetParam();
    auto race = PlayerRace(c.mine, c.theirs, c.bonus);
    // Has to be set before Init, since that is the call that pays or, for a replay, does not.
    race->isReplay = c.replay;
    results().Init(race);
    Frames(1);
    Run(1.6f);
    ASSERT_TRUE(s->Shown("RaceResults"));
    EXPECT_FALSE(s->Shown("BettingScreens/RaceResults/Panel/RaceHeader/RaceNumber"));
    EXPECT_EQ(results().headerLine->GetRect()->AnchoredPosition().x, 15.0f);
    EXPECT_EQ(s->engine.Find(std::string(kList) + "Dividends"), nullptr);

    // From the 0-based place of the case to the 1-based one used by GetRacePayout and the row
    // names: a winner has mine 0 and myPlace 1.
    const int myPlace = c.mine + 1;
    const int32_t prize = race->GetRacePayout(myPlace);
    const int64_t bonus = c.bonus > 0 ? c.bonus : 0;
    EXPECT_EQ(s->player().cash, 1000 + (c.paid ? prize + bonus : 0));
    EXPECT_EQ(PlayedClip(BettingSounds::kRaceWin), c.paid);
    const std::string odds = RowText(myPlace, "Odds");
    // The text follows the prize, not the payment. In the replay case cash stays at 1000, yet the
    // row must still read the prize followed by +250.
    if (prize <= 0) {
        EXPECT_EQ(odds, "");
    } else {
        EXPECT_EQ(odds, "<sprite=0>" + Utils::NiceNumber(prize) +
                            (bonus > 0 ? " +" + Utils::NiceNumber(bonus) : ""));
    }
    EXPECT_EQ(Row(myPlace)->background->color, ResultItem::kOwnRow);
    if (c.theirs >= 0) {
        EXPECT_EQ(Row(c.theirs + 1)->background->color, ResultItem::kOtherPlayerRow);
    }
    const std::string banner = c.banner;
    if (banner.empty()) {
        EXPECT_EQ(s->engine.Find(std::string(kList) + "WinBanner"), nullptr);
        EXPECT_EQ(s->engine.Find(std::string(kList) + "LoseBanner"), nullptr);
    } else {
        ASSERT_FALSE(results().Rows().empty());
        // The banner has to be the first row, above the runners.
        EXPECT_EQ(results().Rows().front()->Name(), banner);
        EXPECT_EQ(s->TextOf(std::string(kList) + banner + "/Score"),
                  "PVP Score: " + RaceUtils::FloatText(s->player().pvpScore));
    }
    const std::string sound = c.sound;
    // Both sounds are checked in each case, so a lost challenge must groan and also not cheer, and
    // a case with no sound named must have neither.
    EXPECT_EQ(PlayedClip(BettingSounds::kCrowdCheer), sound == "cheer");
    EXPECT_EQ(PlayedClip(BettingSounds::kCrowdGroan), sound == "groan");
}

// In the two challenge cases the player's hound is second (place 1). Against a rival in sixth (5)
// that wins; against the winner (0) it loses, but second place is still paid, so banner and
// payment are decided separately.
INSTANTIATE_TEST_SUITE_P(
    Races, OwnRace,
    ::testing::Values(OwnRaceCase{"WinnerPaidWithBonus", 0, -1, 250, false, true, "", ""},
                      OwnRaceCase{"ThirdPaid", 2, -1, 0, false, true, "", ""},
                      OwnRaceCase{"FourthPaysNothing", 3, -1, 0, false, false, "", ""},
                      OwnRaceCase{"ReplayNeverPaysAgain", 0, -1, 250, true, false, "", ""},
                      OwnRaceCase{"ChallengeWon", 1, 5, 0, false, true, "WinBanner", "cheer"},
                      OwnRaceCase{"ChallengeLostThoughBothPlaced", 1, 0, 0, false, true,
                                  "LoseBanner", "groan"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Results, ChallengeCreatorAnnouncesTheResultOnceAndNotOnReplay) {
    auto race = PlayerRace(0, 1);
    race->pvpMatchID = "m77";
    // Makes the player the creator of the match, the case in which this client is expected to
    // announce the result.
    race->pvpCreatedBy = static_cast<int32_t>(s->player().uid);
    // Set ahead of Init, which shows the rank-up and clears the flag.
    results().rankedUp = true;
    results().Init(race);
    Frames(2);
    EXPECT_EQ(Requests("pvpAnnounceResult.php?match=m77"), 1);
    // A rank-up takes the place of the crowd, and is celebrated once.
    EXPECT_FALSE(PlayedClip(BettingSounds::kCrowdCheer));
    EXPECT_EQ(s->TextOf("RaceScene/TopBar/Player/PlayerName"), "RANK UP!");
    EXPECT_FALSE(results().rankedUp);
    race->isReplay = true;
    results().Init(race);
    Frames(2);
    // The count runs from the start of the test, so a total still at 1 means that the replay sent
    // nothing.
    EXPECT_EQ(Requests("pvpAnnounceResult.php"), 1);
}

TEST_F(Results, ScrapBannerGoesOnTopOnce) {
    results().scrapEarned = true;
    // The player's first place beats the rival's fifth, so this race earns a win banner too. The
    // scrap banner must come above it, not replace it.
    results().Init(PlayerRace(0, 4));
    Frames(1);
    ASSERT_GE(results().Rows().size(), 2u);
    EXPECT_EQ(results().Rows()[0]->Name(), "ScrapBanner");
    EXPECT_EQ(results().Rows()[1]->Name(), "WinBanner");
    EXPECT_FALSE(results().scrapEarned);
}

TEST_F(Results, ClosingTellsOfPromotionAndDemotionAndMovesAPlayersRaceOn) {
    results().Init(PlayerRace(0, -1));
    Frames(1);
    // Read when the panel closes, so it can be set after opening. Zero means nothing to tell, and
    // closing must put it back to zero or the next close would repeat the message.
    results().promoted = 3;
    const int before = Requests("getRaces.php");
    scene().race = results().raceData;  // the scene shows the player's race
    s->Click("BettingScreens/RaceResults/Panel/Footer/ContinueButton");
    Frames(2);
    EXPECT_FALSE(s->Shown("RaceResults"));
    EXPECT_TRUE(PlayedClip(SoundEffectPlayer::kClose));
    ASSERT_TRUE(AchievementMessage::IsShown());
    // The hound detail is not built yet, so the box names no hound.
    EXPECT_EQ(AchievementMessage::currentMsg.header, "\nhas been promoted to Grade 3");
    EXPECT_EQ(AchievementMessage::currentMsg.body, "It will now run in Grade 3 races");
    EXPECT_EQ(AchievementMessage::currentMsg.style, MessageData::kStyleSuccess);
    // Race -1 has no successor in the cache: the scene asks for the programme.
    EXPECT_EQ(Requests("getRaces.php") - before, 1);
    EXPECT_EQ(results().promoted, 0);

    // The first message must be gone before the second half; otherwise IsShown below would be true
    // because of the old box.
    AchievementMessage::Close(true);
    Frames(1);
    results().Init(FinishedRace(1000044, 60));
    Frames(1);
    results().demoted = 5;
    // This time the panel is closed by a direct call, not by the button, and must tell of the
    // demotion all the same.
    results().Close(true);
    Frames(1);
    ASSERT_TRUE(AchievementMessage::IsShown());
    EXPECT_EQ(AchievementMessage::currentMsg.header, "\nhas been demoted to Grade 5");
    EXPECT_EQ(AchievementMessage::currentMsg.body, "It now runs in Grade 5 races");
    EXPECT_EQ(AchievementMessage::currentMsg.style, MessageData::kStyleFailure);
    EXPECT_EQ(Requests("getRaces.php") - before, 1);  // a public race does not move the scene
}

TEST_F(Results, ReplayStopsThePendingMoveAndShowsTheRaceAgain) {
    auto race = FinishedRace(1000045, 60);
    s->Click("BetButton");
    Frames(1);
    ASSERT_TRUE(s->Shown("BettingPanel"));
    bool fired = false;
    // Stands in for the scene's own pending move to the next race. The replay button must cancel
    // it: the 3 seconds run below go past its 2-second delay, so a call left alive would set
    // fired.
    scene().getNextRaceTween = s->engine.Tweens().DelayedCall(scene().TimerOwner(), "RaceCountdown",
                                                              2.0f, [&] { fired = true; });
    results().Init(race);
    Frames(1);
    s->Click("BettingScreens/RaceResults/Panel/Footer/ReplayButton");
    EXPECT_TRUE(race->isReplay);
    EXPECT_FALSE(results().loadNextRace);
    EXPECT_FALSE(s->Shown("RaceResults"));
    EXPECT_FALSE(s->Shown("BettingPanel"));
    // The replay goes through a transition: the race is only lined up right after the click, and
    // the scene is checked to hold it once time has run.
    EXPECT_EQ(scene().transitionRace, race);
    Run(3.0f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(scene().race, race);
}

// The transition to another race closes the results (silently) and the betting panel.
TEST_F(Results, ATransitionClosesTheResultsSilentlyAndTheBettingPanel) {
    s->Click("BetButton");
    results().Init(FinishedRace(1000046, 60));
    Frames(1);
    ASSERT_TRUE(s->Shown("RaceResults"));
    ASSERT_TRUE(s->Shown("BettingPanel"));
    const size_t sounds = Played().size();
    scene().transitionRace = FinishedRace(1000047, 30);
    // No frames pass between this call and the checks, so both panels must already be closed when
    // it returns.
    scene().TransitionToRace();
    EXPECT_FALSE(s->Shown("RaceResults"));
    EXPECT_FALSE(s->Shown("BettingPanel"));
    EXPECT_FALSE(results().loadNextRace);
    // The results closed without a sound; the betting panel has its own close sound.
    EXPECT_LE(Played().size(), sounds + 1);
}

// Results of a race that finishes while the player is betting wait until the betting panel,
// the stake panel and the slips are all closed; a switch of race by the scene drops them.
TEST_F(Results, HeldWhileBettingAndShownOnceThePanelsClose) {
    BettingPanel::current->Init(scene().race);
    BettingSlips::current->Init();
    Frames(2);
    auto race = FinishedRace(1000047, 60);
    // Opened through navigation, as this is the way in that holds results back while betting
    // screens are open. The other tests call Init directly and see the panel at once.
    GameManager::Nav().Open("RaceResults", ScreenArgs::Race(race));
    Frames(2);
    EXPECT_FALSE(s->Shown("BettingScreens/RaceResults"));
    EXPECT_EQ(HeldResults::current->Held(), race);
    // Two screens are open, so closing one must not release the results; they appear after the
    // slips close as well.
    BettingPanel::current->Close();
    Frames(2);
    EXPECT_FALSE(s->Shown("BettingScreens/RaceResults")) << "the slips are still open";
    BettingSlips::current->Close();
    Frames(1);
    ASSERT_TRUE(s->Shown("BettingScreens/RaceResults"));
    EXPECT_EQ(results().raceData, race);
    EXPECT_EQ(HeldResults::current->Held(), nullptr);
    // Closed again so that the second half starts with the panel hidden and its last check means
    // something.
    results().Close(true);

    BettingPanel::current->Init(scene().race);
    Frames(2);
    GameManager::Nav().Open("RaceResults", ScreenArgs::Race(FinishedRace(1000048, 60)));
    scene().transitionRace = FinishedRace(1000049, 30);
    // The switch of race must discard the held results. Closing the betting panel afterwards,
    // which would otherwise release them, then has nothing to show.
    scene().TransitionToRace();
    BettingPanel::current->Close();
    Frames(2);
    EXPECT_FALSE(s->Shown("BettingScreens/RaceResults"));
}

// A player's hound in the results opens its short profile, asked of the server by its id.
TEST_F(Results, TappingAPlayersHoundAsksForItsProfile) {
    // Only the rival has a hound here, at 0-based place 2, which is row Result3 with id 41.
    // Result1 keeps its runner from the drawn race, and tapping it must send no request.
    results().Init(PlayerRace(-1, 2));
    Frames(1);
    s->Click(std::string(kList) + "Result1");  // a computer-run hound
    EXPECT_EQ(Requests("getRunner.php"), 0);
    s->Click(std::string(kList) + "Result3");
    EXPECT_EQ(Requests("getRunner.php?id=41"), 1);
}

TEST_F(Results, PassFailGrowsTheRightPart) {
    PassFail& popup = *PassFail::current;
    // The first text is for success and the second for failure; the one that is not empty picks
    // the part shown.
    popup.Init("Training passed!", "");
    Run(1.1f);
    EXPECT_TRUE(s->Shown("BettingScreens/PassFail/Success"));
    EXPECT_FALSE(s->Shown("BettingScreens/PassFail/Fail"));
    EXPECT_EQ(s->TextOf("BettingScreens/PassFail/Success/Text"), "Training passed!");
    EXPECT_FLOAT_EQ(popup.successPart->GetRect()->LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(popup.spinner1->GetRect()->LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(popup.spinner2->GetRect()->LocalScale().x, 1.0f);

    popup.Init("", "Training failed");
    Frames(1);
    // One frame in, the part must still be small, which shows that it grows from the start and
    // does not appear at full size. After 1.1 seconds it has reached its final scale of 1.1.
    EXPECT_LT(popup.failPart->GetRect()->LocalScale().x, 0.2f);
    Run(1.1f);
    EXPECT_FALSE(s->Shown("BettingScreens/PassFail/Success"));
    EXPECT_FALSE(s->Shown("BettingScreens/PassFail/Spinner1"));
    EXPECT_EQ(s->TextOf("BettingScreens/PassFail/Fail/Text"), "Training failed");
    EXPECT_FLOAT_EQ(popup.failPart->GetRect()->LocalScale().x, 1.1f);
    s->Click("PassFail");
    EXPECT_FALSE(s->Shown("PassFail"));
}

}  // namespace
}  // namespace mw::testing
