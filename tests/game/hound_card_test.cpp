#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "betting/RaceList.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/DogSelect.h"
#include "kennel/RunnerSelection.h"
#include "kennel/RunnerSelectionView.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "tests/game/kennel_fixture.h"
#include "tests/support/LogCapture.h"

namespace mw::testing {
namespace {

// Hound cards on the race scene: what each template fills, and where their links go.
class HoundCard : public KennelFixture {
protected:
    // A card with only the views asked for: `rows` stat rows (none: no stats panel).
    DogSelect* Card(int rows, bool withAge) {
        GameObject* o = scene().Owner().CreateUIChild("TestCard");
        auto* card = o->AddComponent<DogSelect>();
        auto label = [&](const char* name) { return o->CreateUIChild(name)->AddComponent<Text>(); };
        card->runnerName = label("Name");
        if (withAge) {
            card->age = label("Age");
        }
        if (rows > 0) {
            GameObject* panel = o->CreateUIChild("Stats");
            // Both panels are set together, so a card with no rows has neither reference, and
            // Populate has to cope with that.
            card->extendedStatsPanel = panel;
            card->noExtendedStatsPanel = o->CreateUIChild("NoStats");
            for (int i = 0; i < rows; ++i) {
                GameObject* row = panel->CreateUIChild("Row" + std::to_string(i));
                auto* number = row->CreateUIChild("Number")->AddComponent<Text>();
                auto* bar = row->CreateUIChild("Bar")->AddComponent<UIImage>();
                // The last view of the row stays unset: these cards have a number and a base bar
                // but nothing to draw a bonus on.
                card->statRows.push_back({row, number, bar, {}});
            }
        }
        return card;
    }
    // Gives one flag per row in template order, so a case can compare the whole pattern at once.
    static std::vector<bool> RowsShown(const DogSelect& card) {
        std::vector<bool> shown;
        for (const auto& row : card.statRows) {
            shown.push_back(row.row.Get()->ActiveSelf());
        }
        return shown;
    }
};

TEST_F(HoundCard, TheStatsPanelShowsTheRowsItsTemplateHas) {
    // `recovery` goes into showRecoveryTraining and `strength` replaces the 20 that Hound gives.
    // `shown` counts only where `panel` is true, since the rows are not compared when the empty
    // panel is up.
    struct Case {
        const char* what;
        int rows;
        bool recovery;
        int32_t strength;
        std::vector<bool> shown;
        bool panel;
    };
    const std::vector<Case> cases = {
        {"two rows: strength and endurance", 2, true, 20, {true, true}, true},
        {"four rows", 4, false, 20, {true, true, true, true}, true},
        {"six rows without recovery and trainability",
         6,
         false,
         20,
         {true, true, true, true, false, false},
         true},
        {"six rows with them", 6, true, 20, {true, true, true, true, true, true}, true},
        {"no strength yet: the empty panel instead", 2, true, 0, {true, true}, false},
    };
    for (const Case& c : cases) {
        DogSelect* card = Card(c.rows, true);
        card->showRecoveryTraining = c.recovery;
        card->runner = RunnerData::GetRunnerData(Hound(2, "Stat Hound"));
        // Set after parsing and before Populate, which decides from it which panel to show; 0
        // means the stats are not known.
        card->runner->strength = c.strength;
        card->Populate();
        EXPECT_EQ(card->extendedStatsPanel.Get()->ActiveSelf(), c.panel) << c.what;
        // The two panels exclude each other, so one flag in the case settles both.
        EXPECT_EQ(card->noExtendedStatsPanel.Get()->ActiveSelf(), !c.panel) << c.what;
        if (c.panel) {
            EXPECT_EQ(RowsShown(*card), c.shown) << c.what;
            // Only strength and endurance write a number.
            EXPECT_EQ(card->statRows[0].number.Get()->GetText(), std::to_string(c.strength));
            // Endurance is the 15 that Hound sets, the same in these cases.
            EXPECT_EQ(card->statRows[1].number.Get()->GetText(), "15");
            for (size_t i = 2; i < card->statRows.size(); ++i) {
                EXPECT_EQ(card->statRows[i].number.Get()->GetText(), "") << c.what;
            }
        }
        // The next case creates another object called TestCard, so this one goes first.
        card->Owner().Destroy();
    }

    // A template without a stats panel or an age fills only what it has.
    DogSelect* plain = Card(0, false);
    plain->runner = RunnerData::GetRunnerData(Hound(2, "Plain Hound"));
    plain->Populate();
    EXPECT_EQ(plain->runnerName.Get()->GetText(), "Plain Hound " + plain->runner->GetGradeIcon());

    // The bars tween up from empty: energy 100 ends full after its second.
    DogSelect* timed = Card(2, true);
    timed->runner = RunnerData::GetRunnerData(Hound(2, "Timed Hound"));
    timed->Populate();
    // Read before a frame has run, this shows that Populate starts the tween at zero instead of
    // jumping to the target.
    EXPECT_FLOAT_EQ(timed->statRows[0].base.Get()->fillAmount, 0.0f);
    Frames(90);
    // Strength 20 ends at 40/90. The detail screen's test expects 45/90 for strength 25, so both
    // agree with (strength + 20) / 90.
    EXPECT_FLOAT_EQ(timed->statRows[0].base.Get()->fillAmount, 40.0f / 90.0f);
}

TEST_F(HoundCard, ParentsOpenTheirProfilesAndTheShopClosesWhatCoversIt) {
    DogSelect* card = Card(0, false);
    JSONObject h = Hound(2, "Pup");
    // The parents have different ids, so a mix-up of the two clicks would show in the URL.
    h["sire"] = 71;
    h["dam"] = 72;
    card->runner = RunnerData::GetRunnerData(h);
    card->Populate();
    card->ClickSire();
    Frames(2);
    EXPECT_NE(s->LastUrl().find("getRunner.php?id=71"), std::string::npos) << s->LastUrl();
    card->ClickDam();
    Frames(2);
    EXPECT_NE(s->LastUrl().find("getRunner.php?id=72"), std::string::npos) << s->LastUrl();

    // Over the race list, the selection and a message, the shop: all of them closed first.
    s->http->AddReply("getRaces.php", GameManagerScene::Reply(
                                          Programme({RaceJSON(5000, Now() + 600, 4242)}).dump()));
    GameManager::Nav().Open("RaceList");
    Frames(3);
    JSONObject runners = JSONObject::object();
    runners["success"] = 1;
    runners["dogs"] = JSONObject::array({Hound(2, "Pup")});
    // The reply is handed straight to the selection, so no request for the dogs has to be answered
    // here.
    RunnerSelection::current->GotRunners(runners);
    GameMessage::AddNotice("Something to read");
    Frames(2);
    // These three must hold before the visit; otherwise the checks after it would pass on screens
    // that had never opened.
    ASSERT_TRUE(RunnerSelection::current->Showing());
    ASSERT_TRUE(RaceList::current->Showing());
    ASSERT_TRUE(GameMessage::IsShown());
    // Created only now, so that the count below concerns the visit and not the setup before it.
    LogCapture log;
    card->VisitShop();
    Frames(2);
    EXPECT_FALSE(RunnerSelection::current->Showing());
    EXPECT_FALSE(RaceList::current->Showing());
    EXPECT_FALSE(GameMessage::IsShown());
    // Exactly one, so a shop opened twice by the same visit would fail as well.
    EXPECT_EQ(log.Count("open Shop"), 1u);
}

}  // namespace
}  // namespace mw::testing
