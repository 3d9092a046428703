#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/HeldResults.h"
#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/TextField.h"
#include "engine/input/KeyCode.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"
#include "server/Storage.h"
#include "tests/e2e/race_fixture.h"

namespace mw {
namespace {

constexpr const char* kPanel = "BettingUI/BettingPanel/Panel/";
constexpr const char* kStake = "BettingUI/BetAmountPanel/Panel/";
constexpr const char* kResults = "BettingScreens/RaceResults";

// A new guest who takes their time: the betting panel's clock runs out on the race shown,
// NEXT RACE moves to the next one, stakes out of range are explained, and the results of the
// race that ran meanwhile wait until the panel is closed.
class BettingClockEndToEnd : public e2e::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        shotDir_ = std::filesystem::current_path() / "screens" / "betting_clock_e2e";
        std::error_code ec;
        std::filesystem::remove_all(shotDir_, ec);
        std::printf("betting clock screenshots: %s\n", shotDir_.string().c_str());
    }
    std::string RowPath(int32_t box) const {
        return std::string(kPanel) + "Rows/Viewport/Content/Row" + std::to_string(box);
    }
    void TypeStake(const std::string& digits) {
        ASSERT_TRUE(Click(std::string(kStake) + "FieldRow/Field"));
        for (int i = 0; i < 12; ++i) {
            engine_->Events().KeyDown(KeyCode::Backspace);
        }
        engine_->Events().TextInput(digits);
        Frames(2);
        ASSERT_EQ(BetAmountPanel::current->field->GetText(), digits);
    }
    size_t ServerBets(int64_t raceId) {
        auto tx = server_->GetStorage().Begin(server::TransactionMode::Read);
        return tx->BetsOnRace(raceId).size();
    }
};

TEST_F(BettingClockEndToEnd, ClockRunsOutNextRaceStakesExplainedResultsHeld) {
    SignInAndLoadRace();
    RaceScene& scene = *RaceScene::instance;
    Player& player = *GameManager::instance->player;
    ASSERT_TRUE(RunUntil(5, [&] { return scene.race && scene.countdownTween.IsRunning(); }));
    ASSERT_TRUE(RunUntil(3, [&] { return !scene.TransitionEnabled(); }));

    // --- the panel on the race shown, with its closing time
    ASSERT_TRUE(Click("RaceScene/MainInterface/BetButton"));
    ASSERT_TRUE(RunUntil(3, [&] { return Shown("BettingUI/BettingPanel") != nullptr; })) << log_;
    Frames(30);
    BettingPanel& panel = *BettingPanel::current;
    const std::shared_ptr<RaceData> first = panel.raceData;
    ASSERT_TRUE(first);
    const int64_t left = first->raceTime - 6 - Utils::GetSyncTime();
    ASSERT_GT(left, 4);
    EXPECT_EQ(Text(std::string(kPanel) + "BetClock"),
              "Betting closes in " +
                  (left > 60 ? std::to_string(left / 60) + "m" : std::to_string(left) + "s"));
    Shoot("01_closing_clock");

    // --- stakes out of range: said why, nothing sent
    ASSERT_TRUE(Click(std::string(kPanel) + "BetTypes/Win"));
    ASSERT_TRUE(Click(RowPath(3)));
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));
    ASSERT_TRUE(RunUntil(1, [&] { return Shown("BettingUI/BetAmountPanel") != nullptr; }));
    Frames(20);
    TypeStake("0");
    ASSERT_TRUE(Click(std::string(kStake) + "Confirm"));
    Frames(10);
    EXPECT_EQ(Text(std::string(kStake) + "Note"), "The stake must be at least <sprite=0>1.");
    Shoot("02_stake_zero");
    // A guest's bet limit is under their cash: the limit is what the stake runs into.
    ASSERT_LT(player.BetsRemaining(), player.cash);
    TypeStake("9999999999");
    Frames(10);
    EXPECT_EQ(Text(std::string(kStake) + "Note"),
              "Over your bet limit: the most you can stake is <sprite=0>" +
                  Utils::NiceNumber(player.BetsRemaining()) + ".");
    EXPECT_EQ(Text(std::string(kStake) + "FieldRow/Total"), "<b><sprite=0>9,999,999,999</b>");
    Shoot("03_stake_too_big");
    ASSERT_TRUE(Click(std::string(kStake) + "Confirm"));
    Frames(10);
    EXPECT_TRUE(Shown("BettingUI/BetAmountPanel"));
    EXPECT_EQ(ServerBets(first->raceID), 0u);
    ASSERT_TRUE(Click(std::string(kStake) + "Cancel"));

    // --- an exacta under way shows its first place, and stays open over the clock's end
    ASSERT_TRUE(Click(std::string(kPanel) + "BetTypes/Exacta"));
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));  // box 3 is still ticked
    ASSERT_TRUE(Click(RowPath(5)));
    Frames(10);
    EXPECT_EQ(Text(std::string(kPanel) + "Picks"), "<b>1st:</b> 3");
    Shoot("04_exacta_first_place");
    ASSERT_TRUE(RunUntil(60, [&] { return panel.bettingClosed; })) << log_;
    EXPECT_EQ(Utils::GetSyncTime(), first->raceTime - 6);
    Frames(10);
    EXPECT_EQ(Text(std::string(kPanel) + "BetClock"), "Betting has closed for this race.");
    EXPECT_EQ(Text(std::string(kPanel) + "ButtonBar/Bet/Label"), "<b>NEXT RACE</b>");
    Shoot("05_betting_closed");

    // --- one tap: the next race, nothing picked; a bet on it is taken
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));
    ASSERT_TRUE(RunUntil(3, [&] { return panel.raceData != first && !panel.bettingClosed; }))
        << log_;
    Frames(30);
    EXPECT_EQ(panel.raceData->raceID, first->raceID + 1);
    EXPECT_TRUE(panel.betSelections.empty());
    for (const auto& row : panel.Rows()) {
        EXPECT_FALSE(row.Get()->IsTicked());
    }
    Shoot("06_next_race");
    ASSERT_TRUE(Click(std::string(kPanel) + "BetTypes/Win"));
    ASSERT_TRUE(Click(RowPath(2)));
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));
    ASSERT_TRUE(RunUntil(1, [&] { return Shown("BettingUI/BetAmountPanel") != nullptr; }));
    TypeStake("25");
    ASSERT_TRUE(Click(std::string(kStake) + "Confirm"));
    ASSERT_TRUE(RunUntil(5, [&] { return !player.bets.empty(); })) << log_;
    EXPECT_EQ(ServerBets(first->raceID + 1), 1u);
    ASSERT_TRUE(RunUntil(2, [&] { return GameMessage::IsShown(); }));
    Frames(20);  // the box's pop-in
    ASSERT_TRUE(Click("Popups/GameMessage/Panel/Buttons/Button1"));

    // --- the first race runs and finishes behind the panel: its results wait
    ASSERT_TRUE(RunUntil(60, [&] { return HeldResults::current->Held() != nullptr; })) << log_;
    EXPECT_EQ(HeldResults::current->Held(), first);
    Frames(30);
    EXPECT_EQ(Shown(kResults), nullptr);
    Shoot("07_results_held_behind_the_panel");
    ASSERT_TRUE(Click(std::string(kPanel) + "HeaderBand/Close"));
    ASSERT_TRUE(RunUntil(1, [&] { return Shown(kResults) != nullptr; }));
    EXPECT_EQ(RaceResults::current->raceData, first);
    Frames(30);
    Shoot("08_results_once_closed");
}

}  // namespace
}  // namespace mw
