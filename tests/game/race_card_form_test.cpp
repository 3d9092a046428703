/*
 * Tests the form and odds shown for a hound on the race card. The first test fills the race cache
 * with made-up results and checks the text computed from it; the second checks which odds a single
 * row displays for each bet type. The last opens the betting panel itself and compares a player's
 * hound with the computer-run ones. The form depends on consecutive race ids in the cache, so the
 * cache content decides every expected text there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/DogSelectItem.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/EventSystem.h"
#include "race/RaceData.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/game/betting_panel_fixture.h"

namespace mw::testing {
namespace {

class RaceCardForm : public BettingPanelFixture {
protected:
    // Turns the wheel over the card until the object is inside its window.
    void ScrollIntoView(GameObject& o) {
        // ASSERT in a helper leaves only the helper, so a caller carries on after a missing
        // window, with the failure recorded.
        GameObject* window = s->engine.Find(std::string(kPanel) + "Rows/Viewport");
        ASSERT_NE(window, nullptr);
        const Vec2 at = Application::ScreenCentre(s->engine, *window);
        // The limit ends the search for an object that cannot fit, since both edges must lie
        // inside the window. Two frames after each turn let the card move before the positions are
        // read again.
        for (int i = 0; i < 40; ++i) {
            const Rect w = window->GetRect()->CanvasRect();
            const Rect r = o.GetRect()->CanvasRect();
            if (r.y >= w.y && r.y + r.h <= w.y + w.h) {
                return;
            }
            s->engine.Events().Scroll(at, {0.0f, r.y < w.y ? -1.0f : 1.0f});
            Frames(2);
        }
        ADD_FAILURE() << o.Path() << " never scrolls into view";
    }
};

// One past race in the cache: its length, going, and where the hound finished (0: not in it).
struct Past {
    int64_t id;
    int32_t length;
    // Goes into trackCondition: 0 is counted under Dry and 1 under Wet.
    int32_t wet;
    int32_t position;
};

// Works in two passes. The races first enter the cache through a programme reply, then the cached
// records are changed in place, so that length, going and finishing order are exactly those of the
// table.
void CachePast(const std::shared_ptr<RunnerData>& hound, const std::vector<Past>& races) {
    JSONObject reply = JSONObject::object();
    reply["races"] = JSONObject::array();
    for (const Past& p : races) {
        JSONObject j = JSONObject::object();
        j["id"] = std::to_string(p.id);
        j["rt"] = "1000";
        j["v"] = "1.6";
        j["g"] = "3";
        j["st"] = "4";
        j["did"] = 4242;
        reply["races"].push_back(j);
    }
    RaceData::CacheProgramme(reply);
    for (const Past& p : races) {
        auto race = RaceData::GetCached(p.id);
        ASSERT_NE(race, nullptr) << p.id;
        race->raceLength = p.length;
        race->trackCondition = p.wet;
        race->positions.clear();
        for (int32_t place = 1; place <= 8; ++place) {
            auto other = std::make_shared<RunnerData>();
            other->name = "Other";
            race->positions.push_back(
                std::make_shared<RunnerRaceData>(place == p.position ? hound : std::move(other)));
        }
    }
}

// The walk starts at race 4999 and goes down by one id until a race is not cached. In the gap case
// 4996 is missing, so the win in 4995 is not counted. After the label, each line gives the number
// of runs, then firsts, seconds and thirds.
TEST_F(RaceCardForm, FormCountsTheCachedRacesBeforeTheCurrentOne) {
    struct Case {
        const char* what;
        std::vector<Past> races;
        std::string stats1;
        std::string stats2;
    };
    // The reference race is 500 m; the current race is 5000.
    const std::vector<Case> cases = {
        {"three runs, oldest first 2, 1, 5",
         {{4997, 500, 0, 2}, {4998, 500, 0, 1}, {4999, 500, 0, 5}},
         "Last 5: 215\nDist: 3 1-1-0",
         "Dry: 3 1-1-0\nWet: 0 0-0-0"},
        {"the race before the current one is not cached",
         {{4996, 500, 0, 1}, {4997, 500, 0, 1}, {4998, 500, 0, 1}},
         "Last 5: \nDist: 0 0-0-0",
         "Dry: 0 0-0-0\nWet: 0 0-0-0"},
        {"a gap in the cache ends the walk",
         {{4995, 500, 0, 1}, {4997, 500, 1, 3}, {4998, 500, 0, 4}, {4999, 500, 0, 2}},
         "Last 5: 342\nDist: 3 0-1-1",
         "Dry: 2 0-1-0\nWet: 1 0-0-1"},
        {"races without the hound are passed over; 50 m either side is its distance",
         {{4994, 450, 1, 1},
          {4995, 449, 0, 2},
          {4996, 551, 1, 3},
          {4997, 550, 0, 0},
          {4998, 550, 0, 6},
          {4999, 500, 1, 0}},
         "Last 5: 1236\nDist: 2 1-0-0",
         "Dry: 2 0-1-0\nWet: 2 1-0-1"},
        {"only the five most recent runs, the latest last",
         {{4993, 500, 0, 7},
          {4994, 500, 0, 8},
          {4995, 500, 0, 1},
          {4996, 500, 0, 2},
          {4997, 500, 0, 3},
          {4998, 500, 0, 4},
          {4999, 500, 0, 5}},
         "Last 5: 12345\nDist: 7 1-1-1",
         "Dry: 7 1-1-1\nWet: 0 0-0-0"},
    };
    // Only the length matters here: runs from 450 to 550 m count for Dist. In the case with 449
    // and 551 m, the runs finishing 2 and 3 drop out, which leaves 1 and 6, hence "2 1-0-0".
    RaceData reference;
    reference.raceLength = 500;
    for (const Case& c : cases) {
        // The cases reuse ids. Without this, race 4999 of the first case would still be cached in
        // the second, which needs it to be absent.
        RaceData::ClearCache();
        auto hound = std::make_shared<RunnerData>();
        hound->name = "Form Hound";
        CachePast(hound, c.races);
        // The seven-run case shows that the limit of five applies to the Last 5 line only; Dist
        // and Dry still count 7.
        const DogSelectItem::Form form =
            DogSelectItem::CalculateExtendedStats(hound, reference, 5000);
        EXPECT_EQ(form.stats1, c.stats1) << c.what;
        EXPECT_EQ(form.stats2, c.stats2) << c.what;
    }
}

TEST_F(RaceCardForm, ShowOddsFallsBackToTheWinOdds) {
    auto race = AddRace(5001, 120);
    BettingPanelRow* row = BettingPanelView::MakeSimpleRow(*s->engine.Find("BettingUI"));
    // The row must be given its entry first, because ShowOdds reads the odds from it.
    row->Show(race->barriers[0]);
    const RunnerRaceData& entry = *race->barriers[0];
    struct Case {
        const char* type;
        std::string text;
    };
    // Place and Show have odds of their own; Exacta and an empty type take the win odds. The
    // expected numbers use the same FloatText as the row, so this checks the choice of odds, not
    // their format.
    const Case cases[] = {{"Place", "Place: " + RaceUtils::FloatText(entry.odds2)},
                          {"Show", "Show: " + RaceUtils::FloatText(entry.odds3)},
                          {"Win", "Win: " + RaceUtils::FloatText(entry.odds1)},
                          {"Exacta", "Win: " + RaceUtils::FloatText(entry.odds1)},
                          {"", "Win: " + RaceUtils::FloatText(entry.odds1)}};
    for (const Case& c : cases) {
        row->ShowOdds(c.type);
        EXPECT_EQ(row->odds.Get()->GetText(), c.text) << c.type;
    }
}

// The detailed card on the betting panel: computer-run hounds with their form worked out here,
// a player's hound with its owner and a button to its profile.
TEST_F(RaceCardForm, DetailedRowsShowOwnerWeightAndFormOrTheProfileButton) {
    JSONObject j = RaceJSON(5002, Now() + 120, 4242);
    // One player's hound, id 9001 with owner 900; the other seven of the eight rows are
    // computer-run.
    j["b"] = JSONObject::array({JSONObject::array(
        {9001, "Rex", 900, "Kim", 1, 0xFF0000, 0x00FF00, 0x0000FF, 60, 5000, 30})});
    auto race = RaceData::Create(j);
    ASSERT_TRUE(race && race->detailsProcessed);
    Open(race);
    Click(std::string(kPanel) + "ButtonBar/FormSwitch");
    Frames(2);
    BettingPanel& p = *BettingPanel::current;
    ASSERT_EQ(p.Rows().size(), 8u);
    int players = 0;
    for (const auto& ref : p.Rows()) {
        BettingPanelRow* row = ref.Get();
        const RunnerData& hound = *row->runner->runnerData;
        const std::string path = RowPath(row->box);
        EXPECT_EQ(Text(path + "/Weight"), RaceUtils::FloatText(hound.weight) + "kg");
        // An owner id above 0 marks a player's hound.
        if (hound.ownerID > 0) {
            ++players;
            EXPECT_EQ(hound.name, "Rex");
            EXPECT_EQ(Text(path + "/Owner"), "Kim");
            EXPECT_EQ(Text(path + "/Form1"), "");
            ASSERT_TRUE(Shown(path + "/ViewForm"));
            // The button may lie outside the visible part of the card, so it is brought into the
            // window before the click.
            ScrollIntoView(*s->engine.Find(path + "/ViewForm"));
            Click(path + "/ViewForm");
            // The hound's short profile opens: it asks the server for the hound.
            EXPECT_EQ(Requests("getRunner.php?id=9001"), 1);
            // The button sits on a row that can be ticked, and its click must not select the hound
            // as well.
            EXPECT_FALSE(row->IsTicked());
        } else {
            EXPECT_EQ(Text(path + "/Owner"), "Marrowind");
            EXPECT_FALSE(Shown(path + "/ViewForm"));
            // Nothing is cached before this race: an empty form.
            EXPECT_EQ(Text(path + "/Form1"), "Last 5: \nDist: 0 0-0-0");
            EXPECT_EQ(Text(path + "/Form2"), "Dry: 0 0-0-0\nWet: 0 0-0-0");
            // Its own operation flips its selection.
            row->ClickHound();
            EXPECT_TRUE(row->IsTicked());
            row->ClickHound();
            EXPECT_FALSE(row->IsTicked());
        }
    }
    // Proves that the loop met the player's hound; otherwise the checks in that branch could be
    // skipped unnoticed.
    EXPECT_EQ(players, 1);
}

}  // namespace
}  // namespace mw::testing
