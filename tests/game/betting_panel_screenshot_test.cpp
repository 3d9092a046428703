/*
 * Walks one bet through the betting panel in a headless game and takes a picture at three stops:
 * the card with two rows picked, the stake panel and the form view. The fixture launches the game,
 * loads the race scene and builds the race; the test then runs once in each window shape. Each
 * step works on the state left by the one before, so the clicks can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/GameScenes.h"
#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/controls/ControlTester.h"
#include "engine/core/GameObject.h"
#include "race/RaceData.h"
#include "tests/support/HeadlessGame.h"

namespace mw {
namespace {

constexpr int64_t kNow = mw::testing::HeadlessGame::kStart;

// The betting screens drawn headless over the race screen, with a signed-in player.
class BettingPanelShots : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        std::tie(w_, h_) = GetParam();
        game_ = std::make_unique<mw::testing::HeadlessGame>(w_, h_);
        game_->Launch();
        // Set after Launch and before the race scene loads, so the scene starts with this rank and
        // cash.
        Player& p = *GameManager::instance->player;
        p.rank = 6;
        p.cash = 45'000;
        game_->LoadScene(GameScenes::kRace);
        ASSERT_NE(BettingPanel::current, nullptr);
        race_ = RaceData::Create(RaceJSON());
        ASSERT_TRUE(race_ && race_->detailsProcessed);
    }
    void TearDown() override { game_.reset(); }
    static JSONObject RaceJSON() {
        JSONObject j = JSONObject::object();
        j["id"] = "2040017";
        // Ninety seconds after the game's start time, so the race is still to be run when the
        // panel opens.
        j["rt"] = std::to_string(kNow + 90);
        j["v"] = "1.6";
        j["g"] = "2";
        j["st"] = "2";
        j["did"] = 90210;
        return j;
    }
    void Frames(int n) { game_->Frames(n); }
    void Shoot(const std::string& name) {
        Frames(40);
        game_->Screenshot(name + "_" + std::to_string(w_) + "x" + std::to_string(h_));
    }
    std::unique_ptr<mw::testing::HeadlessGame> game_;
    std::shared_ptr<RaceData> race_;
    int w_ = 0, h_ = 0;
};

TEST_P(BettingPanelShots, CardStakeAndForm) {
    BettingPanel& p = *BettingPanel::current;
    p.Init(race_);
    Frames(30);
    ASSERT_TRUE(p.Owner().ActiveInHierarchy());
    ControlTester t(game_->engine());
    // Rows count from 0: this picks the second and fifth. The boxed exacta chosen later needs at
    // least two runners.
    ASSERT_TRUE(t.Click(p.Rows()[1].Get()->Owner().Path()));
    ASSERT_TRUE(t.Click(p.Rows()[4].Get()->Owner().Path()));
    Shoot("betting_panel");

    ASSERT_TRUE(t.Click("BettingUI/BettingPanel/Panel/BetTypes/BoxedExacta"));
    ASSERT_TRUE(t.Click("BettingUI/BettingPanel/Panel/ButtonBar/Bet"));
    ASSERT_TRUE(BetAmountPanel::current->Owner().ActiveInHierarchy());
    Frames(30);
    Shoot("betting_stake");
    // The stake panel is closed before the walk returns to the betting panel's button bar.
    BetAmountPanel::current->Close(false);

    ASSERT_TRUE(t.Click("BettingUI/BettingPanel/Panel/ButtonBar/FormSwitch"));
    Frames(2);
    Shoot("betting_form");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BettingPanelShots,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& testCase) {
                             // Gives names such as 1280x720. GoogleTest takes only letters, digits
                             // and underscores here, so a dash would not do.
                             return std::to_string(testCase.param.first) + "x" +
                                    std::to_string(testCase.param.second);
                         });

}  // namespace
}  // namespace mw
