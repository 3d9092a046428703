/*
 * Plays the race scene's cycle against a scripted server: programme, countdown, result seed, race,
 * and the move to the next race, along with the training, replay and top bar behaviour around it.
 * Race times are set relative to Now(), and stepping frames moves the engine and the device clock
 * together, so waits can be checked to a fraction of a second. Tests then read scene fields and
 * shown texts, or count the requests made to a script. A scripted reply has to be in place before
 * the frame that asks for it, while a request left unanswered can be completed later by its id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "engine/core/Camera.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/services/FakeHttpClient.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "race/ItemData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/TrackDog.h"
#include "race_view/art/RainEffect.h"
#include "tests/game/racescene_fixture.h"
#include "tests/support/LogCapture.h"

namespace mw::testing {
namespace {

using RaceSceneLoop = RaceSceneFixture;

// The wait is the time to the start less four seconds: a race 20 s away is asked for at 16 s, and
// one 3 s away at once because that moment has already passed.
TEST_F(RaceSceneLoop, ResultSeedIsFetchedFourSecondsBeforeTheStartOrAtOnceWhenCloser) {
    struct Case {
        int64_t secondsAway;
        float quietUntil;  // no seed request before this
        float askedBy;     // a seed request by this
    };
    // The window from 15.9 to 16.1 s brackets the expected 16 s closely enough to catch a request
    // that is early or late.
    for (const Case c : {Case{3, 0.0f, 0.1f}, Case{20, 15.9f, 16.1f}}) {
        SCOPED_TRACE(c.secondsAway);
        // gtest has already run SetUp once, so the scene is torn down first; each case then starts
        // with an empty race cache and the clock back at kStart.
        TearDown();
        SetUp();
        LoadRace(Programme({RaceJSON(5001, Now() + c.secondsAway, 4242)}));
        ASSERT_NE(RaceScene::instance, nullptr);
        ASSERT_TRUE(scene().race);
        EXPECT_EQ(scene().race->raceID, 5001);
        if (c.quietUntil > 0) {
            // LoadRace has already run two frames, which are taken off so that the check falls at
            // 15.9 s after loading.
            Run(c.quietUntil - 2.0f / 60.0f);
            EXPECT_EQ(Requests("getRaceWin.php"), 0);
        }
        // Runs on to just past askedBy, with two frames to spare. The exact count of 1 also shows
        // that the seed is not asked for twice.
        Run(c.askedBy - (c.quietUntil > 0 ? c.quietUntil : 0.0f) + 2.0f / 60.0f);
        EXPECT_EQ(Requests("getRaceWin.php?id=5001"), 1);
    }
}

TEST_F(RaceSceneLoop, TenSecondCountdownShowsTenFirstAndOneLast) {
    LoadRace(Programme({RaceJSON(5002, Now() + 10, 99)}));
    // The seed is there before the start, so the race starts when the countdown ends.
    s->http->AddReply("getRaceWin.php", GameManagerScene::Reply(SeedReply(123)));
    // One text per frame is collected, so the whole countdown can be checked and not just its
    // ends.
    std::vector<std::string> shown;
    const float left = scene().countdownTween.Duration();
    EXPECT_NEAR(left, 10.0f, 1.0f / 30.0f);
    shown.push_back(s->TextOf("CountdownText"));
    while (scene().countdownTween.IsRunning()) {
        Frames(1);
        // Checked again after the step because the frame that ends the countdown also hides its
        // text; that frame must not be sampled.
        if (scene().countdownTween.IsRunning()) {
            shown.push_back(s->TextOf("CountdownText"));
        }
    }
    // Ten seconds at 60 frames a second give about 600 samples. This also keeps the index 50 from
    // the end within the list.
    ASSERT_GT(shown.size(), 500u);
    EXPECT_EQ(shown.front(), "Jump in 10 seconds");
    EXPECT_EQ(shown.back(), "Jump in 1 seconds");
    // Fifty frames from the end about 0.8 s is left and the text still says 1, so the seconds are
    // rounded up and 0 is never shown.
    EXPECT_EQ(shown[shown.size() - 50], "Jump in 1 seconds");
    EXPECT_TRUE(scene().tracking);  // started
    EXPECT_FALSE(s->Shown("Countdown"));
}

// A race that starts before its seed has arrived waits, asking again every 5 seconds.
TEST_F(RaceSceneLoop, StartWaitsForTheSeedAndAsksAgain) {
    // Two seconds is inside the four-second lead, so the seed request goes out while the scene
    // loads.
    LoadRace(Programme({RaceJSON(5003, Now() + 2, 7)}));
    EXPECT_EQ(Requests("getRaceWin.php"), 1);  // at once; left unanswered
    // This reply has an id but no rid, so it brings no seed and the scene has to go on asking.
    s->http->SetDefaultReply(GameManagerScene::Reply("{\"id\":\"5003\"}"));
    // About 2.1 s in, the start time has passed; the two 5 s runs after it each take in exactly
    // one more request.
    Run(2.1f);
    EXPECT_FALSE(scene().tracking);
    Run(5.0f);
    EXPECT_EQ(Requests("getRaceWin.php"), 2);
    Run(5.0f);
    EXPECT_EQ(Requests("getRaceWin.php"), 3);
    EXPECT_FALSE(scene().race->winProcessed);
    // rfind with position 0 tests for the prefix only, so the number of seconds shown does not
    // matter.
    EXPECT_EQ(s->TextOf("CountdownText").rfind("Jump in ", 0), 0u);
}

// Eight crossings hand the race on exactly once; two seconds later the next race comes from
// the cache without a request, and the one after that, not cached, asks for the programme.
TEST_F(RaceSceneLoop, FinishedRaceMovesOnToTheCachedNextRaceThenAsksForTheProgramme) {
    // Both races come in one reply, which puts 6002 in the cache before 6001 has been run.
    LoadRace(Programme({RaceJSON(6001, Now() + 5, 11), RaceJSON(6002, Now() + 60, 12)}));
    LogCapture log;
    auto finished = [&log] { return log.FinishedRaces(); };
    s->http->SetDefaultReply(GameManagerScene::Reply(SeedReply(555)));
    // The counter reaches 8 when the last hound crosses, and the next race's setup puts it back to
    // 0.
    ASSERT_TRUE(RunUntil(90.0f, [&] { return scene().runnersOverLine == 8; }));
    EXPECT_EQ(finished(), std::vector<int64_t>{6001});
    EXPECT_TRUE(s->Shown("TopBar"));
    EXPECT_EQ(scene().race->raceID, 6001);
    // 1.9 s and then 0.2 s more bracket the two-second pause between the last crossing and the
    // next race.
    Run(1.9f);
    EXPECT_EQ(scene().race->raceID, 6001);
    Run(0.2f);
    EXPECT_EQ(scene().race->raceID, 6002);
    EXPECT_EQ(GameManager::instance->currentRace, scene().race);
    EXPECT_EQ(Requests("getRaces.php"), 1);
    EXPECT_EQ(scene().runnersOverLine, 0);
    Run(3.0f);
    EXPECT_EQ(finished().size(), 1u);  // no second hand-over from late crossings

    // 6003 is not cached: the end of 6002 asks for the programme again.
    s->http->AddReply("getRaces.php",
                      GameManagerScene::Reply(Programme({RaceJSON(6003, Now() + 200, 13)}).dump()));
    // 6003 starts 200 s from the point where its reply was made, longer than this wait can last,
    // so it is still to come when the scene asks for the programme.
    ASSERT_TRUE(RunUntil(120.0f, [&] { return finished().size() == 2; }));
    Run(2.1f);
    EXPECT_EQ(Requests("getRaces.php"), 2);
    EXPECT_EQ(scene().race->raceID, 6003);
}

// The chosen race takes the place of a programme race through TransitionFromRace, and the scene
// then stays on it after the finish.
TEST_F(RaceSceneLoop, PlayersRaceEndsAtTheResultsAndNeverMovesOn) {
    LoadRace(Programme({RaceJSON(6101, Now() + 300, 21)}));
    LogCapture log;
    auto finished = [&log] { return log.FinishedRaces(); };
    // A chosen race that already ran: its seed is known.
    JSONObject own = RaceJSON(6050, Now() - 100, 22);
    // The rid in the race's own JSON is its result seed, so the race can run without a request to
    // getRaceWin.php.
    own["rid"] = 888;
    auto chosen = RaceData::Create(own);
    chosen->playerRace = true;
    scene().transitionRace = chosen;
    // The chosen race's own start time is 100 s past; the transition is given one second instead,
    // and the race is on by 1.1 s.
    scene().timeToRace = 1;
    scene().TransitionFromRace();
    Run(1.1f);
    EXPECT_EQ(scene().race, chosen);
    EXPECT_FALSE(s->Shown("TopBar"));
    ASSERT_TRUE(RunUntil(90.0f, [&] { return !finished().empty(); }));
    // Far longer than the two-second pause after a programme race, so a move to another race would
    // have shown by now.
    Run(30.0f);
    EXPECT_EQ(finished(), std::vector<int64_t>{6050});
    EXPECT_EQ(scene().race, chosen);
    EXPECT_FALSE(scene().getNextRaceTween.IsRunning());
    EXPECT_EQ(Requests("getRaces.php"), 1);
}

TEST_F(RaceSceneLoop, NewerRaceVersionAsksForAnUpdateAndItsOkFetchesTheProgramme) {
    // The other tests use version 1.6; 1.7 is newer than the game can display, so the race is
    // refused and never becomes the current one.
    LoadRace(Programme({RaceJSON(6201, Now() + 30, 5, "1.7")}));
    EXPECT_EQ(GameManager::instance->currentRace, nullptr);
    ASSERT_NE(GameMessage::current, nullptr);
    ASSERT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::current->body->GetText(),
              "Your game client is too out of date to display this race, please update to the "
              "latest version.");
    EXPECT_EQ(Requests("getRaceWin.php"), 0);
    // Queued before the click, because the message's button sends the programme request.
    s->http->AddReply("getRaces.php", GameManagerScene::Reply(Programme({}).dump()));
    GameMessage::Button1Click();
    Frames(2);
    EXPECT_EQ(Requests("getRaces.php"), 2);
}

TEST_F(RaceSceneLoop, EmptyProgrammeIsAskedForAgainAfterEightSeconds) {
    // The only race started 10 s ago, so the programme counts as empty although the reply holds an
    // entry.
    LoadRace(Programme({RaceJSON(6301, Now() - 10, 5)}));
    EXPECT_EQ(scene().race, nullptr);
    // With the two frames of loading this is about 7.93 s, just short of the retry; 0.2 s more
    // goes past eight.
    Run(7.9f);
    EXPECT_EQ(Requests("getRaces.php"), 1);
    Run(0.2f);
    EXPECT_EQ(Requests("getRaces.php"), 2);
}

// The camera holds at the start while the leader is within half a view of it, then keeps the
// leader in the centre, moving the ground strip on by whole tiles behind it.
TEST_F(RaceSceneLoop, CameraFollowsTheLeaderOnceHalfAViewFromTheStart) {
    s->http->SetDefaultReply(GameManagerScene::Reply(SeedReply(4321)));
    LoadRace(Programme({RaceJSON(6401, Now() + 3, 31)}));
    ASSERT_TRUE(RunUntil(5.0f, [&] { return scene().tracking; }));
    const float half = scene().camWidth / 2;
    // The leader is the hound with the largest x. Empty places in runners are skipped, and x
    // starts at 0, the camera's position at the start.
    auto leader = [&] {
        float x = 0;
        for (const auto& dog : scene().runners) {
            if (dog) {
                x = std::max(x, dog->GetTransform().LocalPosition().x);
            }
        }
        return x;
    };
    bool heldAtStart = false, followed = false, groundMoved = false;
    while (scene().tracking) {
        Frames(1);
        // The step may have stopped the tracking with the first crossing, after which the camera
        // no longer follows and the checks below do not apply.
        if (!scene().tracking) {
            break;
        }
        // CameraX is the view's left edge, so a leader in the centre means leader minus half. At
        // exactly half a view that gives 0, and the camera leaves the start without a jump.
        if (leader() < half) {
            heldAtStart = true;
            ASSERT_FLOAT_EQ(scene().CameraX(), 0.0f);
        } else {
            followed = true;
            ASSERT_NEAR(scene().CameraX(), leader() - half, 1.0f);
            const float groundX = s->engine.Find("Ground")->GetTransform().LocalPosition().x;
            // The ground strip may trail the view's left edge by 4096 at most; without moving on
            // it would fall further behind as the camera runs.
            ASSERT_GE(groundX + 4096.0f, scene().CameraX());
            groundMoved = groundMoved || groundX > 0.0f;
        }
    }
    // These flags prove that both branches really ran, since the loop would also pass if the
    // leader never got past half a view.
    EXPECT_TRUE(heldAtStart);
    EXPECT_TRUE(followed);
    EXPECT_TRUE(groundMoved);
    EXPECT_GE(scene().runnersOverLine, 1);  // the first crossing stops the camera
}

TEST_F(RaceSceneLoop, FastForwardDuringTheCountdownStartsTheRaceFourTimesAsFast) {
    JSONObject j = RaceJSON(6501, Now() + 40, 41);
    // With the seed already known the race can start the moment the countdown is cut short;
    // otherwise it would wait for the server.
    j["rid"] = 99;
    LoadRace(Programme({j}));
    ASSERT_TRUE(scene().race->winProcessed);
    ASSERT_TRUE(scene().countdownTween.IsRunning());
    float slowest = 0;
    for (const auto& e : scene().race->barriers) {
        // A hound's finish is its running time plus its jump from the box, so the largest sum
        // tells when the eighth one crosses at normal speed.
        slowest = std::max(slowest, e->time + e->jump);
    }
    scene().FastForward();
    EXPECT_TRUE(scene().tracking);
    EXPECT_TRUE(scene().fastForwarded);
    // At four times the speed a slowest finish of 32 s has to come within 8 s; the extra second is
    // slack.
    EXPECT_TRUE(RunUntil(slowest / 4.0f + 1.0f, [&] { return scene().runnersOverLine == 8; }));
}

TEST_F(RaceSceneLoop, BoxListIsAStaircaseWithLinksAndOwnersColours) {
    // The empty programme loads the scene without a race, and the test then puts its own in place.
    LoadRace(Programme({}));
    auto r = std::make_shared<RaceData>();
    for (int i = 0; i < 8; ++i) {
        auto hound = std::make_shared<RunnerData>();
        hound->name = "Hound" + std::to_string(i + 1);
        r->barriers[static_cast<size_t>(i)] = std::make_shared<RunnerRaceData>(hound);
    }
    // Only hounds given an id get a link. An owner equal to the player's uid 77 gives the green
    // colour, another owner the red one.
    r->barriers[1]->runnerData->id = 901;
    r->barriers[1]->runnerData->ownerID = 77;  // the player's
    r->barriers[4]->runnerData->id = 902;
    r->barriers[4]->runnerData->ownerID = 12;
    // A player chooses the name, so its opening bracket must not start a rich text tag; the list
    // swaps it for a look-alike character.
    r->barriers[6]->runnerData->name = "<b>Sneaky";
    scene().race = r;
    const std::string list = scene().BoxListText();
    // The indent is 16 spaces for box 1 and two fewer for each box after it, down to 2 for box 8.
    // Link and colour tags open before the indent, and the last line has no line break.
    const std::string expected =
        std::string(16, ' ') + "1. Hound1\n" + "<link=\"ViewRunner 901\"><color=#baff82>" +
        std::string(14, ' ') + "2. Hound2</color></link>\n" + std::string(12, ' ') + "3. Hound3\n" +
        std::string(10, ' ') + "4. Hound4\n" + "<link=\"ViewRunner 902\"><color=#FF3232>" +
        std::string(8, ' ') + "5. Hound5</color></link>\n" + std::string(6, ' ') + "6. Hound6\n" +
        std::string(4, ' ') + "7. \u2039b>Sneaky\n" + std::string(2, ' ') + "8. Hound8";
    EXPECT_EQ(list, expected);

    // The rich text reads both links with their ids and no stray tag from the name.
    scene().boxListText->SetText(list);
    const TextLayout* layout = scene().boxListText->Layout();
    ASSERT_NE(layout, nullptr);
    std::vector<std::string> ids;
    for (const LinkRegion& link : layout->Links()) {
        ids.push_back(link.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"ViewRunner 901", "ViewRunner 902"}));
    EXPECT_NE(layout->Lines()[6].text.find("\u2039b>Sneaky"), std::string::npos);
}

TEST_F(RaceSceneLoop, HideRaceElementsLeavesOnlyTheKeptObjectAndTheCamera) {
    LoadRace(Programme({RaceJSON(6601, Now() + 30, 3)}));
    GameObject* keep = GameMessage::go;
    ASSERT_NE(keep, nullptr);
    scene().HideRaceElements(keep);
    EXPECT_FALSE(s->Shown("RaceScene/TopBar"));
    EXPECT_FALSE(s->Shown("Runners"));
    EXPECT_TRUE(s->engine.Find("Main Camera") != nullptr);
    // Active in the hierarchy means that its parents are active too, so hiding the rest must not
    // switch off anything above the kept object.
    EXPECT_TRUE(keep->ActiveInHierarchy());
}

// The fast-forward button is there only for the player's own races and replays, and only while
// the item is active.
TEST_F(RaceSceneLoop, FastForwardButtonNeedsAnOwnRaceAndTheActiveItem) {
    LoadRace(Programme({RaceJSON(6701, Now() + 30, 3)}));
    struct Case {
        bool playerRace, replay, itemActive, shown;
    };
    // The first case has the item but a programme race, the second an own race without the item;
    // both hide the button. An own race or a replay with the item shows it.
    for (const Case c : {Case{false, false, true, false}, Case{true, false, false, false},
                         Case{true, false, true, true}, Case{false, true, true, true}}) {
        s->player().items.clear();
        if (c.itemActive) {
            ItemData item;
            item.itemID = RaceScene::kFastForwardItem;
            // For this item the quantity is the time it runs out, not a count. 1,800,000,600 still
            // fits in 32 bits, whose limit is 2,147,483,647.
            item.quantity = static_cast<int32_t>(Now() + 600);  // active until then
            s->player().items.push_back(item);
        }
        scene().race->playerRace = c.playerRace;
        scene().race->isReplay = c.replay;
        scene().ShowTimeRemote();
        EXPECT_EQ(s->Shown("FastForwardButton"), c.shown)
            << c.playerRace << c.replay << c.itemActive;
    }
}

// The kennels reply at the scene's start reaches the player: its active fast-forward item shows
// the button on a replay, and its entered hound is among the racing ones.
TEST_F(RaceSceneLoop, KennelsReplyAtTheStartFillsThePlayer) {
    LoadRace(Programme({RaceJSON(6901, Now() + 30, 3)}));
    bool asked = false;
    FakeHttpClient::RequestId id = 0;
    // No reply was scripted for the kennels, so the request is still open and its id can be used
    // to answer it below.
    for (const auto& r : s->http->Requests()) {
        if (r.request.url.find("getKennels.php") != std::string::npos) {
            asked = true;
            id = r.id;
        }
    }
    ASSERT_TRUE(asked);
    // Set before the reply arrives, since the button needs both a replay and the item that the
    // reply brings.
    scene().race->isReplay = true;
    JSONObject reply = JSONObject::object();
    reply["kennels"] = 2;
    reply["storage"] = 5;
    // Echo is entered in race 6901 with state 1 and Hope in none with state 0, so exactly one of
    // the two counts as racing.
    reply["dogs"] = JSONObject::array({{{"id", "501"},
                                        {"name", "Entered Echo"},
                                        {"gender", 1},
                                        {"age", 3},
                                        {"color1", 1},
                                        {"color2", 2},
                                        {"color3", 3},
                                        {"state", 1},
                                        {"enteredIn", "6901"}},
                                       {{"id", "502"},
                                        {"name", "Home Hope"},
                                        {"gender", 2},
                                        {"age", 2},
                                        {"color1", 4},
                                        {"color2", 5},
                                        {"color3", 6},
                                        {"state", 0}}});
    // The same q field holds an end time for the fast-forward item and a plain count of 4 for item
    // 2.
    reply["items"] =
        JSONObject::array({{{"i", RaceScene::kFastForwardItem}, {"q", Now() + 600}, {"iu", "31"}},
                           {{"i", 2}, {"q", 4}, {"iu", "32"}}});
    reply["equipment"] =
        JSONObject::array({{{"ie", 40}, {"s", 1}, {"slot", 2}, {"rid", "501"}, {"last", 0}}});
    reply["time"] = Now();
    ASSERT_TRUE(s->http->Complete(id, GameManagerScene::Reply(reply.dump())));
    Frames(2);
    Player& p = s->player();
    EXPECT_TRUE(p.HasItemActive(RaceScene::kFastForwardItem));
    EXPECT_EQ(p.items.size(), 2u);
    ASSERT_EQ(p.equipment.size(), 1u);
    // The equipment is tied to its hound by rid, here 501, and is kept apart from the player's two
    // items.
    EXPECT_EQ(p.GetItemsOnRunner(501).size(), 1u);
    ASSERT_EQ(p.runners.size(), 2u);
    const auto racing = p.GetRacingRunners();
    ASSERT_EQ(racing.size(), 1u);
    EXPECT_EQ(racing[0]->name, "Entered Echo");
    // The test never calls ShowTimeRemote here, so handling the reply has to bring the button up
    // by itself.
    EXPECT_TRUE(s->Shown("FastForwardButton"));

    // A reply without its hound list is no kennels reply: the player keeps what it has.
    EXPECT_FALSE(p.ReadKennels(json::Parse(R"({"messages":[]})")));
    EXPECT_EQ(p.runners.size(), 2u);
}

// The drag threshold keeps its length on the glass: scaled from the display's density (160 dpi
// when unknown), never below the default, and not compounded by starting the scene again.
TEST_F(RaceSceneLoop, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        float threshold;
    };
    // The threshold is 10 times dpi/160, but at least 10: 96 dpi would give 6 and stays at 10, and
    // 401 dpi gives 25. The last case returns to 320 after 401 and must give 20 again.
    for (const Case c :
         {Case{0, 10}, Case{160, 10}, Case{96, 10}, Case{320, 20}, Case{401, 25}, Case{320, 20}}) {
        SCOPED_TRACE(c.dpi);
        // Set before loading because the threshold is worked out as the scene starts. The engine
        // is kept between cases, so a value multiplied on each start would show up.
        s->engine.SetScreenDpi(c.dpi);
        LoadRace(Programme({RaceJSON(7101, Now() + 30, 3)}));
        EXPECT_FLOAT_EQ(s->engine.Events().dragThreshold, c.threshold);
    }
}

// The rank-up text takes the place of the player's name in the same label, so the name has to come
// back when the three seconds are over.
TEST_F(RaceSceneLoop, RankUpShowsForThreeSecondsThenTheNameAgain) {
    LoadRace(Programme({RaceJSON(6801, Now() + 30, 3)}));
    EXPECT_EQ(s->TextOf("PlayerName"), "Tester");
    s->player().rank = 5;
    GameManager::instance->ShowNextRank(true);
    EXPECT_EQ(s->TextOf("PlayerName"), "RANK UP!");
    EXPECT_EQ(s->TextOf("RankText"), "5");
    EXPECT_TRUE(s->Shown("RankUpParticles"));
    Run(2.9f);
    EXPECT_EQ(s->TextOf("PlayerName"), "RANK UP!");
    Run(0.2f);
    EXPECT_EQ(s->TextOf("PlayerName"), "Tester");
    // Called with false, it must leave the particles switched off.
    GameManager::instance->ShowNextRank(false);
    EXPECT_FALSE(s->Shown("RankUpParticles"));
}

TEST_F(RaceSceneLoop, LongCashAmountPushesTheTokensAlong) {
    LoadRace(Programme({RaceJSON(6802, Now() + 30, 3)}));
    // Edges are measured in canvas units, so the distances below do not depend on the window's
    // size.
    auto left = [this](const char* name) {
        return s->engine.Find(name)->GetRect()->CanvasRect().x;
    };
    auto right = [this](const char* name) {
        const Rect r = s->engine.Find(name)->GetRect()->CanvasRect();
        return r.x + r.w;
    };
    s->player().cash = 1000;
    GameManager::instance->UpdatePlayerCash(false);
    const float tokensAt = left("Tokens");
    // A short amount leaves the tokens at their resting place, 276 to the right of the cash, which
    // the last check expects again.
    EXPECT_NEAR(tokensAt - left("Cash"), 276.0f, 0.5f);
    s->player().cash = 48'045'000;
    GameManager::instance->UpdatePlayerCash(false);
    // The long amount would run into the tokens, so they have to move right and leave a gap of at
    // least 23.5.
    EXPECT_GE(left("Tokens"), right("Cash") + 23.5f);
    s->player().cash = 5;
    GameManager::instance->UpdatePlayerCash(false);
    EXPECT_NEAR(left("Tokens"), tokensAt, 0.5f);
}

TEST_F(RaceSceneLoop, WetRaceRainsMutedWithTheBackgroundSoundOff) {
    // Switched off before the scene loads, so the rain starts muted; its drops must be there all
    // the same.
    s->gm().gameSettings->bgSound = false;
    LoadRace(Programme({RaceJSON(6901, Now() + 30, 3), RaceJSON(6902, Now() + 60, 41)}));
    // The track condition follows from the race's details seed: 3 gives a wet track and 41 a dry
    // one. Both are asserted first because the rain checks mean nothing without them.
    ASSERT_EQ(scene().race->trackCondition, 1);
    RainEffect* rain = scene().rain.Get();
    ASSERT_NE(rain, nullptr);
    EXPECT_FLOAT_EQ(rain->Intensity(), 0.4f);
    EXPECT_TRUE(rain->Muted());
    EXPECT_GT(rain->DropCount(), 0);

    scene().race = RaceData::GetCached(6902);
    ASSERT_EQ(scene().race->trackCondition, 0);
    // Setting up the dry race reuses the same rain object, so its intensity and its drops must
    // both go back to 0.
    scene().SetupRace();
    EXPECT_FLOAT_EQ(rain->Intensity(), 0.0f);
    EXPECT_EQ(rain->DropCount(), 0);
}

TEST_F(RaceSceneLoop, TrainingRunsOneHoundAndClosingGoesBackToTheProgramme) {
    LoadRace(Programme({RaceJSON(7001, Now() + 60, 3)}));
    auto hound = std::make_shared<RunnerData>();
    hound->id = 55;
    hound->name = "Trainee";
    // Training takes over from the programme race, so the countdown and the seed request must stop
    // or they would start that race in the middle of the training.
    scene().SetupTrainingRace(hound);
    EXPECT_FALSE(scene().countdownTween.IsRunning());
    EXPECT_FALSE(scene().getRaceWinTween.IsRunning());
    EXPECT_FALSE(s->Shown("StartingBarrier"));
    EXPECT_FALSE(s->Shown("FinishLine"));
    int hounds = 0;
    // The places without a hound are empty, so they are counted out rather than relying on the
    // size of runners.
    for (const auto& dog : scene().runners) {
        hounds += dog ? 1 : 0;
    }
    EXPECT_EQ(hounds, 1);
    ASSERT_EQ(scene().race->raceLength, 3000);
    // One frame lets the hound settle before its starting position is read.
    Frames(1);
    const float x0 = scene().runners[0]->GetTransform().LocalPosition().x;
    scene().StartTrainingRace();
    Run(2.0f);
    EXPECT_TRUE(scene().tracking);
    EXPECT_GT(scene().runners[0]->GetTransform().LocalPosition().x, x0);
    scene().FinishTraining();
    EXPECT_FALSE(scene().tracking);
    scene().CloseTraining();
    EXPECT_TRUE(s->Shown("StartingBarrier"));
    EXPECT_TRUE(s->Shown("FinishLine"));
    EXPECT_FLOAT_EQ(scene().CameraX(), 0.0f);
    // The first request came from loading. Closing the training asks again within the call itself,
    // as no frame is run in between.
    EXPECT_EQ(Requests("getRaces.php"), 2);
}

TEST_F(RaceSceneLoop, ResizeKeepsTheViewHeightAndReturnsToTheStartUnlessTracking) {
    LoadRace(Programme({RaceJSON(7101, Now() + 60, 3)}));
    // The view's height is fixed at 1634 and the width follows the window: about 2905 at 1280x720
    // and 919 at 720x1280.
    EXPECT_NEAR(scene().camWidth, 1634.0f * 1280.0f / 720.0f, 0.5f);
    // Moves the camera away from the start so that its return can be seen. The race is a minute
    // off, so nothing is being tracked.
    scene().PlaceCamera(5000, 0);
    s->engine.SetScreenSize(720, 1280);
    Frames(1);
    EXPECT_NEAR(scene().camWidth, 1634.0f * 720.0f / 1280.0f, 0.5f);
    EXPECT_FLOAT_EQ(scene().camHeight, 1634.0f);
    EXPECT_FLOAT_EQ(scene().CameraX(), 0.0f);
}

// Coming back to the scene from another one carries on with the programme from the race that
// was shown, from the cache.
TEST_F(RaceSceneLoop, SceneLoadedAgainGoesOnFromTheCurrentRace) {
    s->http->SetDefaultReply(GameManagerScene::Reply(SeedReply(31)));
    LoadRace(Programme({RaceJSON(7201, Now() + 3, 8), RaceJSON(7202, Now() + 60, 9)}));
    // Goes a second past the start of 7201, which makes it the race to carry on from when the
    // scene loads again.
    Run(4.0f);
    ASSERT_EQ(GameManager::instance->currentRace->raceID, 7201);
    s->LoadRace();
    Frames(2);
    EXPECT_EQ(scene().race->raceID, 7202);
    EXPECT_TRUE(scene().countdownTween.IsRunning());
    // The count stays at 1 because 7202 was cached from the first programme.
    EXPECT_EQ(Requests("getRaces.php"), 1);
}

}  // namespace
}  // namespace mw::testing
