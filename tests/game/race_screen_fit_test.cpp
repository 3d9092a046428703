#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/RaceResults.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "race/RunnerData.h"
#include "tests/game/betting_slips_fixture.h"

namespace mw::testing {
namespace {

struct Shape {
    int width;
    int height;
};
constexpr Shape kShapes[] = {{1280, 720}, {720, 1280}, {2400, 1080},
                             {1024, 768}, {640, 360},  {360, 640}};

// The race screen and the panels over it, brought to each window shape in turn: the same scene
// resized, as a player turning the phone would, where the catalogue opens each screen afresh.
class RaceScreenFit : public BettingScreensFixture {
protected:
    void Resize(const Shape& shape) {
        s->engine.SetScreenSize(shape.width, shape.height);
        Frames(3);
        s->engine.PrepareLayout();
    }

    void SelectType(const std::string& selector) {
        s->Click("BettingUI/BettingPanel/Panel/BetTypes/" + selector);
    }
    void ClickBet() { s->Click("BettingUI/BettingPanel/Panel/ButtonBar/Bet"); }
    void Tick(std::initializer_list<int> boxes) {
        for (const auto& ref : BettingPanel::current->Rows()) {
            BettingPanelRow* row = ref.Get();
            const bool want = std::find(boxes.begin(), boxes.end(), row->box) != boxes.end();
            if (row->IsTicked() != want) {
                row->SetTicked(want);
            }
        }
    }

    // The fit check every screen passes (tests/support's HeadlessGame) on the object.
    void ExpectFits(const std::string& path) {
        GameObject* root = s->engine.Find(path);
        ASSERT_NE(root, nullptr) << path;
        ASSERT_TRUE(root->ActiveInHierarchy()) << path;
        const std::vector<std::string> faults = s->game().FitFaults(*root);
        EXPECT_TRUE(faults.empty()) << path << "\n" << HeadlessGame::Lines(faults);
    }
};

TEST_F(RaceScreenFit, BoxListResultsAndBettingFitEveryWindowShape) {
    // Names as long as a player may give a hound, in the boxes of the staircase (on copies:
    // the computer-run hounds are shared with every race).
    for (auto& entry : scene().race->barriers) {
        entry->runnerData = std::make_shared<RunnerData>(*entry->runnerData);
        entry->runnerData->name = "Wolfgang Thunderpaws III";
    }
    scene().SetupRace();
    auto betting = RaceData::Create(RaceJSON(5001, Now() + 3700, 777));
    auto finished = FinishedRace(1000046, 60);
    finished->bigBets = "Big bets:\nAlexandra Montgomery $25,000 on 3-5\nBo $9,500 on 1,2,7";
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Resize(shape);
        ExpectFits("RaceOverlay/InterfaceOverlay/BoxList");

        RaceResults::current->Init(finished);
        Frames(30);
        ExpectFits("BettingScreens/RaceResults");
        RaceResults::current->Close(true);

        // An exacta half built (its picks line shown), then the stake of a huge typed amount.
        BettingPanel::current->Init(betting);
        Frames(30);
        SelectType("Exacta");
        Tick({1, 4});
        ClickBet();
        Tick({2, 3});
        ExpectFits("BettingUI/BettingPanel");
        ClickBet();
        ASSERT_TRUE(s->Shown("BettingUI/BetAmountPanel"));
        BetAmountPanel::current->field->SetText("9999999999");
        BetAmountPanel::current->FieldChanged("9999999999");  // as typing it does
        Frames(20);
        ExpectFits("BettingUI/BetAmountPanel");
        BetAmountPanel::current->Close(false);
        // The card once betting has closed.
        BettingPanel::current->ShowBettingClosed();
        Frames(2);
        ExpectFits("BettingUI/BettingPanel");
        BettingPanel::current->Close();
        Frames(2);
    }
}

}  // namespace
}  // namespace mw::testing
