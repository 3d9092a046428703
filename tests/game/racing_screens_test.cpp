/*
 * Drives the race list, the sweepstakes, hound entry and the race choices against server replies
 * written in the tests, and checks what each shows and changes. A typical test puts JSON in the
 * race cache or queues it for a script, opens a screen by name, runs a few frames so the reply is
 * taken in, then reads the screen through its `current` pointer. Clicks go through the same
 * objects, and their effect is read from the player, the shared race object, the message box and
 * the requests sent. The rules for labels and for the fee question are static functions, checked
 * from tables without opening a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betting/RaceChoiceListItem.h"
#include "betting/RaceList.h"
#include "betting/RaceListItem.h"
#include "betting/RaceSelection.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "engine/app/Application.h"
#include "engine/controls/ScrollPhysics.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "kennel/DogSelect.h"
#include "kennel/RunnerSelection.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "tests/game/kennel_fixture.h"
#include "tests/support/LogCapture.h"
#include "ui/QLVerticalList.h"

namespace mw::testing {
namespace {

// The race list, the race choices and the hound selection on the race scene, answered by a
// stand-in server with exactly the keys the scripts send.
class RacingScreens : public KennelFixture {
protected:
    // The race cache is static and outlasts a test's scene, so races left by an earlier test would
    // turn up in the list windows and cache counts here.
    void SetUp() override {
        KennelFixture::SetUp();
        RaceData::ClearCache();
    }
    static std::vector<int64_t> Ids(const std::vector<JSONObject>& rows) {
        std::vector<int64_t> ids;
        for (const JSONObject& r : rows) {
            ids.push_back(json::GetInt64(r, "raceID"));
        }
        return ids;
    }
    // An open race (status 0) starting `ahead` seconds from now.
    JSONObject OpenRace(int64_t id, int64_t ahead, int32_t owner = 0, int32_t fee = 0) const {
        // The start time is absolute, built from the fixture's clock; a negative `ahead` gives a
        // race whose start has passed.
        JSONObject j = RaceJSON(id, Now() + ahead, 4242);
        // The status is sent as text while the owner and fee below are numbers, so these tests
        // rely on the reader taking both forms.
        j["st"] = "0";
        // Owner 0 means a house race, and a fee passed with it is dropped. The list tests pass a
        // fee of 100 for every id, yet only ids ending in 7 get it, because only they have an
        // owner.
        if (owner > 0) {
            j["ow"] = owner;
            j["ef"] = fee;
            j["rn"] = "Owner's Cup";
        }
        return j;
    }
    // Queue the reply before the step that sends the request. The script name may carry a query,
    // as in getRaces.php?future=1, to answer that request apart from the plain one.
    void Reply(const std::string& script, const JSONObject& body) {
        s->http->AddReply(script, GameManagerScene::Reply(body.dump()));
    }
    // Returns null when no active row holds the race, so callers assert on the result before using
    // it. Inactive children are passed over: whatever raceID they hold, they are not on screen.
    RaceListItem* ShownRow(int64_t raceID) const {
        GameObject& list = RaceList::current->list.Get()->Owner();
        for (size_t i = 0; i < list.ChildCount(); ++i) {
            auto* row = list.Child(i)->GetComponent<RaceListItem>();
            if (row && list.Child(i)->ActiveSelf() && row->raceID == raceID) {
                return row;
            }
        }
        return nullptr;
    }
};

// Race 5000 is the current one, with 100 races before it and 400 after, so both windows are cut by
// their own limits and not by the end of the data. The programme runs from 50 before to 39 after:
// 4950 to 5039, which is 90 rows.
TEST_F(RacingScreens, TheProgrammeAndTheSweepstakesListTakeTheirWindowsOfTheCache) {
    std::vector<JSONObject> races;
    for (int64_t id = 4900; id <= 5400; ++id) {
        // Races are a minute apart with 5000 starting now: 4900 started 100 minutes ago and 5400
        // starts in 400 minutes. Every tenth id, those ending in 7, belongs to player 9.
        races.push_back(OpenRace(id, (id - 5000) * 60, id % 10 == 7 ? 9 : 0, 100));
    }
    JSONObject reply = Programme({});
    for (const JSONObject& r : races) {
        reply["races"].push_back(r);
    }
    RaceData::CacheProgramme(reply);

    const std::vector<int64_t> programme = Ids(RaceList::ProgrammeRows(5000));
    ASSERT_EQ(programme.size(), 90u);
    EXPECT_EQ(programme.front(), 4950);
    EXPECT_EQ(programme.back(), 5039);

    // Players' races from +4 first, then house races from +41, each in id order, to +319.
    const std::vector<int64_t> future = Ids(RaceList::FutureRows(5000));
    // The first loop gives 5007, 5017 and so on to 5317, 32 players' races; the second gives 251
    // house races. Players' races 5007 to 5037 therefore appear in the programme as well as here.
    std::vector<int64_t> expected;
    for (int64_t id = 5004; id <= 5319; ++id) {
        if (id % 10 == 7) {
            expected.push_back(id);
        }
    }
    for (int64_t id = 5041; id <= 5319; ++id) {
        if (id % 10 != 7) {
            expected.push_back(id);
        }
    }
    EXPECT_EQ(future, expected);
}

// The race list scrolled away from its centre, then its sweepstakes: the sweepstakes open at
// their first row, flush with the window's top, and the wheel scrolls on from there.
TEST_F(RacingScreens, TheSweepstakesOpenAtTheirFirstRowAfterTheRaceListWasScrolled) {
    JSONObject reply = Programme({});
    for (int64_t id = 4900; id <= 5400; ++id) {
        reply["races"].push_back(OpenRace(id, (id - 5000) * 60, id % 10 == 7 ? 9 : 0, 100));
    }
    // A row's top and middle in canvas units (y up), and the window's.
    struct Edges {
        float top;
        float middle;
    };
    auto edges = [&](const GameObject& o) {
        const Rect r = o.GetRect()->CanvasRect();
        // The rectangle's y is its lower edge, so the top is y plus the height.
        return Edges{r.y + r.h, r.y + r.h / 2};
    };
    // Landscape and portrait give the window different sizes, and the same alignment must hold in
    // both.
    for (auto [width, height] : {std::pair{1280, 720}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        s->engine.SetScreenSize(width, height);
        // The same programme answers the plain request and the one for future races; the list
        // picks its own rows from it. Both are queued afresh for each screen size.
        Reply("getRaces.php", reply);
        Reply("getRaces.php?future=1", reply);
        GameManager::Nav().Open("RaceList");
        Frames(3);
        ASSERT_TRUE(RaceList::current->Showing());
        QLVerticalList* list = RaceList::current->list.Get();
        GameObject& window = *list->Owner().Parent();
        // Rows move with scrolling, new data and screen size, so layout is brought up to date
        // before each reading of rectangles.
        s->engine.PrepareLayout();
        ASSERT_NE(ShownRow(5000), nullptr);
        // Race 5000 starts now, so the list opens with that row in the middle of the window.
        EXPECT_NEAR(edges(ShownRow(5000)->Owner()).middle, edges(window).middle, 0.5f);

        const Vec2 at = Application::ScreenCentre(s->engine, window);
        // Eight wheel notches leave the list well off its opening position, so an offset carried
        // over into the sweepstakes would show in the check of the first row's top.
        for (int i = 0; i < 8; ++i) {
            s->engine.Events().Scroll(at, {0.0f, -1.0f});
            Frames(2);
        }
        s->Click("RaceListScreens/RaceList/Panel/Buttons/Sweepstakes");
        Frames(3);
        ASSERT_EQ(RaceList::current->title.Get()->GetText(), "SWEEPSTAKES");
        // Read from the list's data after the click, so the check is about where the first row
        // sits and not about which race it is.
        const int64_t first = json::GetInt64(list->rowData.front(), "raceID");
        s->engine.PrepareLayout();
        RaceListItem* row = ShownRow(first);
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(edges(row->Owner()).top, edges(window).top, 0.5f);

        s->engine.Events().Scroll(at, {0.0f, -1.0f});
        Frames(2);
        s->engine.PrepareLayout();
        // The wheel moves the content up, and y grows upwards, so after one notch the row's top is
        // one wheel step above the window's top: a positive difference.
        EXPECT_NEAR(edges(row->Owner()).top - edges(window).top,
                    ScrollPhysics::Settings{}.wheelStep, 0.5f);
        // Closed so that the next screen size starts from a fresh opening, centred again.
        RaceList::current->Close();
        Frames(2);
    }
}

TEST_F(RacingScreens, RowsShowTheActionAndColourOfTheirStatus) {
    struct Case {
        int32_t status;
        int32_t owner;
        int64_t ahead;
        std::string label;
        int32_t colour;
    };
    // For an open house race exactly 3600 seconds ahead still counts as within the hour; 3601
    // turns the label to Create while the colour stays. A player's race says Race even 9000
    // seconds ahead and has its own colour. A status with no action, here 7, gives an empty label
    // and -1.
    const Case cases[] = {
        {1, 0, 100, "Bet", 0xFDC23A},
        {2, 0, 100, "Bet", 0xFDC23A},
        {3, 0, -100, "Result", 0xD2C7A8},
        {4, 0, -100, "Result", 0xD2C7A8},
        {0, 0, 3599, "Race", 0x72A648},
        {0, 0, 3600, "Race", 0x72A648},
        {0, 0, 3601, "Create", 0x72A648},
        {0, 9, 9000, "Race", 0xA2E8DA},
        {7, 0, 100, "", -1},
    };
    for (const Case& c : cases) {
        const RaceListItem::Look look = RaceListItem::LookFor(c.status, c.owner, c.ahead);
        EXPECT_EQ(look.label, c.label) << c.status << " " << c.ahead;
        EXPECT_EQ(look.colour, c.colour) << c.status << " " << c.ahead;
    }
}

TEST_F(RacingScreens, AnOpenRaceGoesToEntryUpToAnHourAheadAndToTheSweepstakesBeyond) {
    Reply("getRaces.php", Programme({RaceJSON(5000, Now() + 100, 4242), OpenRace(5020, 3599),
                                     OpenRace(5021, 3601)}));
    GameManager::Nav().Open("RaceList");
    Frames(3);
    ASSERT_TRUE(RaceList::current->Showing());
    RaceListItem* soon = ShownRow(5020);
    RaceListItem* later = ShownRow(5021);
    ASSERT_NE(soon, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(soon->action.Get()->GetText(), "Race");
    EXPECT_EQ(later->action.Get()->GetText(), "Create");

    // The capture has to exist before the click, since the opening of the panel is seen only
    // through its log line.
    LogCapture log;
    later->Click();
    EXPECT_EQ(log.Count("open SweepstakesPanel"), 1u);
    // Checked before the other row is clicked, because that click is the one that asks for
    // runners.
    EXPECT_EQ(Requests("getRunners.php"), 0);
    soon->Click();
    EXPECT_EQ(Requests("getRunners.php?type=alive"), 1);
}

TEST_F(RacingScreens, TheFeeQuestionNamesTheFeeOnlyForAnotherPlayersPaidRace) {
    struct Case {
        int32_t fee;
        int32_t owner;
        std::string text;
    };
    // The asking player is 77. A question needs a fee above zero and another owner: player 77's
    // own race, a free race and a negative fee all give an empty text. Thousands are grouped, so
    // 12500 reads 12,500.
    const Case cases[] = {{500, 9, "Pay <sprite=0>500 to enter sweepstakes?"},
                          {12500, 9, "Pay <sprite=0>12,500 to enter sweepstakes?"},
                          {500, 77, ""},
                          {0, 9, ""},
                          {-5, 0, ""}};
    for (const Case& c : cases) {
        RaceData race;
        race.entryFee = c.fee;
        race.owner = c.owner;
        EXPECT_EQ(RunnerSelection::EntryQuestion(race, 77), c.text) << c.fee << " " << c.owner;
    }
}

TEST_F(RacingScreens, EntryListsOnlyRestedGrownHoundsAtHomeAndEntersTheChosenOne) {
    RaceData::CacheProgramme(Programme({OpenRace(5020, 600)}));
    // This shared object is handed to the screen and looked at again at the end, so the entry must
    // be recorded on the cached race itself.
    auto race = RaceData::GetCached(5020);
    ASSERT_NE(race, nullptr);
    JSONObject tired = Hound(1, "Tired Ten");
    // A fatigue of 10 keeps a hound out and 11 lets it in, so the pair pins the limit. The other
    // two hounds each fail on one different ground: state 1 and age 0.
    tired["fatigue"] = 10;
    JSONObject fresh = Hound(2, "Fresh Eleven");
    fresh["fatigue"] = 11;
    JSONObject away = Hound(3, "Already Entered");
    away["state"] = 1;
    JSONObject puppy = Hound(4, "Tiny Puppy");
    puppy["age"] = 0;
    JSONObject runners = JSONObject::object();
    runners["success"] = 4;
    runners["dogs"] = JSONObject::array({tired, fresh, away, puppy});
    Reply("getRunners.php?type=alive", runners);
    GameManager::Nav().Open("RunnerSelection", ScreenArgs::Race(race));
    Frames(3);
    ASSERT_TRUE(RunnerSelection::current->Showing());
    ASSERT_EQ(RunnerSelection::current->Cards().size(), 1u);
    DogSelect* card = RunnerSelection::current->Cards().front().Get();
    EXPECT_EQ(card->runner->name, "Fresh Eleven");
    // The first card starts inside the list's window, not cut off at its left edge.
    s->engine.PrepareLayout();
    const Rect window =
        RunnerSelection::current->listContainer.Get()->Parent()->GetRect()->CanvasRect();
    EXPECT_GE(card->Owner().GetRect()->CanvasRect().x, window.x - 0.5f);
    // The player keeps all four hounds from the reply; the filter decides only which get a card.
    EXPECT_EQ(GameManager::instance->player->runners.size(), 4u);

    card->OnClick();
    Frames(2);
    ASSERT_TRUE(GameMessage::IsShown());
    EXPECT_EQ(GameMessage::currentMsg.header, "Enter Race?");
    // The race has no owner, so there is no fee to name and the question has a header only.
    EXPECT_EQ(GameMessage::currentMsg.body, "");
    JSONObject ok = JSONObject::object();
    ok["success"] = 1;
    // Queued before the button is pressed, since confirming is what sends the entry.
    Reply("enterRace.php", ok);
    GameMessage::Button1Click();
    Frames(3);
    EXPECT_NE(s->LastUrl().find("enterRace.php?runner=2&race=5020"), std::string::npos);
    EXPECT_FALSE(RunnerSelection::current->Showing());
    // Success is written in three places that must agree: the hound's state, the race it is
    // entered in, and the hound recorded on the race.
    auto entered = GameManager::instance->player->GetRunner(2);
    EXPECT_EQ(entered->state, 1);
    EXPECT_EQ(entered->enteredIn, 5020);
    EXPECT_EQ(race->runnerEntered, 2);
    EXPECT_NE(Body().find("Fresh Eleven has been entered in the race which will be run in"),
              std::string::npos)
        << Body();
}

TEST_F(RacingScreens, NoHoundsFoundAndARefusedEntryChangeNothing) {
    RaceData::CacheProgramme(Programme({OpenRace(5020, 600)}));
    auto race = RaceData::GetCached(5020);
    JSONObject none = JSONObject::object();
    none["success"] = 0;
    none["dogs"] = JSONObject::array();
    Reply("getRunners.php?type=alive", none);
    // Called directly, not through navigation: with an empty reply the screen must stay closed and
    // only the message appear.
    RunnerSelection::current->EnterRace(race);
    Frames(3);
    EXPECT_FALSE(RunnerSelection::current->Showing());
    EXPECT_EQ(Body(), "No suitable hounds found");

    auto hound = RunnerData::GetRunnerData(Hound(2, "Fresh"));
    // The reply handler works on the selected race and hound. The screen never opened here, so
    // both are set by hand.
    RunnerSelection::current->raceSelected = race;
    RunnerSelection::current->runnerSelected = hound;
    RunnerSelection::current->RunnerEntered(JSONObject::object());  // refused: no success
    EXPECT_EQ(hound->state, 0);
    EXPECT_EQ(race->runnerEntered, 0);
}

TEST_F(RacingScreens, ChoicesShowTheFirstBoxDrawnAndAFailedRunChangesNothing) {
    auto hound = RunnerData::GetRunnerData(Hound(2, "Fresh"));
    GameManager::instance->player->runners = {hound};
    GameManager::instance->player->nextPvp = static_cast<int32_t>(Now() + 3600);
    JSONObject choices = JSONObject::object();
    choices["races"] = JSONObject::array({918273, 5550123, 77001});
    Reply("getRaceChoices.php", choices);
    GameManager::Nav().Open("RaceSelection", ScreenArgs::Id(2));
    Frames(3);
    ASSERT_EQ(RaceSelection::current->Choices().size(), 3u);
    const int32_t seeds[] = {918273, 5550123, 77001};
    for (int i = 0; i < 3; ++i) {
        // Each choice is only a seed, so the expected box is found by generating the same race
        // here. Grade and version are set first, before the details are generated from them and
        // the seed.
        RaceData expected;
        expected.grade = 5;
        expected.version = 1.2f;
        expected.GenerateRaceDetails(seeds[i]);
        RaceChoiceListItem* row = RaceSelection::current->Choices()[i].Get();
        EXPECT_EQ(row->Box(), expected.barrierDrawList.front()) << seeds[i];
        EXPECT_EQ(row->box.Get()->GetText(), std::to_string(expected.barrierDrawList.front()));
    }
    // Counted before the failed reply, which has no fields at all: it must add no race to the
    // cache and start no move to the race scene.
    const size_t cached = RaceData::CachedCount();
    RaceSelection::current->RaceDogReturn(JSONObject::object());
    EXPECT_EQ(RaceData::CachedCount(), cached);
    EXPECT_FALSE(scene().transitionRace);

    // A puppy is told it is too young and nothing is asked.
    auto puppy = RunnerData::GetRunnerData(Hound(3, "Tiny"));
    puppy->age = 0;
    GameManager::instance->player->runners.push_back(puppy);
    RaceSelection::current->Close(true);
    // The first opening has already asked once, so the count is taken now and must not grow.
    const int asked = Requests("getRaceChoices.php");
    // Emptied so that the body read below can only come from the opening that follows.
    GameMessage::ClearQueue();
    GameManager::Nav().Open("RaceSelection", ScreenArgs::Id(3));
    Frames(2);
    EXPECT_EQ(Requests("getRaceChoices.php"), asked);
    EXPECT_EQ(Body(), "Your dog needs to be aged 1 to race.");
}

}  // namespace
}  // namespace mw::testing
