/*
 * Takes pictures of the bet slips, the race results and the pass/fail popup over the race screen,
 * and checks a payout and a layout on the way. Tests put finished races and bets straight into the
 * player's data, queue the server's payout reply, open a screen, click and let frames pass before
 * the picture. Bets must be in place before the slips open, and a reply before its slip is
 * clicked. Each test runs in a landscape and a portrait window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "betting/BetSlipItem.h"
#include "betting/BettingScreens.h"
#include "betting/BettingSlips.h"
#include "betting/PassFail.h"
#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/services/FakeHttpClient.h"
#include "race/BetData.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/RaceScene.h"
#include "tests/support/HeadlessGame.h"

namespace mw {
namespace {

constexpr int64_t kNow = mw::testing::HeadlessGame::kStart;

// The slips and results drawn headless over the real race screen, at a desktop and a phone
// window.
class BettingShots : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        std::tie(w_, h_) = GetParam();
        game_ = std::make_unique<mw::testing::HeadlessGame>(w_, h_);
        game_->Launch();
        Player& p = *GameManager::instance->player;
        // The challenge test gives a hound to owner 77, so this id is what makes that hound the
        // player's own.
        p.uid = 77;
        p.name = "Tester";
        p.rank = 4;
        p.cash = 45'000;
        game_->LoadScene(GameScenes::kRace);
        ASSERT_NE(RaceScene::instance, nullptr);
    }
    void TearDown() override { game_.reset(); }
    void Frames(int n) { game_->Frames(n); }
    std::shared_ptr<RaceData> Finished(int64_t id, int32_t did, int32_t rid) {
        JSONObject j = JSONObject::object();
        j["id"] = std::to_string(id);
        // Two minutes before the game's start time, so the race is already over when a test opens
        // a screen.
        j["rt"] = std::to_string(kNow - 120);
        j["v"] = "1.6";
        j["g"] = "2";
        j["st"] = "4";
        j["did"] = did;
        j["rid"] = rid;
        j["bb"] = "BIG BETS\nTester won $12,400 on a Trifecta\nMaxine won $3,150 on Win";
        return RaceData::Create(j);
    }
    BetData& AddBet(int64_t id, const RaceData& race, int32_t type, std::vector<int32_t> boxes,
                    int32_t amount, int64_t raceTime) {
        BetData bet;
        bet.betID = id;
        bet.betType = type;
        bet.betAmount = amount;
        // The stake counts once per box: 500 on two boxes makes 1000. This does not hold for an
        // exacta with several legs, whose total the caller has to set.
        bet.betTotalAmount = amount * static_cast<int64_t>(boxes.size());
        bet.selections.emplace_back(race.raceID, race.shortRaceID, boxes);
        bet.CreateBetInfo(race);
        // Written after CreateBetInfo so that the caller's time stands. Bet 104 needs this: it is
        // on the finished race but counts as waiting, with a time 600 seconds ahead.
        bet.betRaceTime = raceTime;
        // The reference returned is to the stored bet, not the local one, so changes made through
        // it reach the player's data.
        return GameManager::instance->player->bets[id] = bet;
    }
    void Click(const std::string& path) { game_->Click(path); }
    void Shoot(const std::string& name, int settle = 40) {
        Frames(settle);
        game_->Screenshot(name + "_" + std::to_string(w_) + "x" + std::to_string(h_));
    }

    std::unique_ptr<mw::testing::HeadlessGame> game_;
    int w_ = 0, h_ = 0;
};

TEST_P(BettingShots, SlipsWonLostAndWaiting) {
    auto race = Finished(2040017, 90210, 5151);
    // positions is in finishing order and barrier is the box, so these are the boxes of the first,
    // second and eighth hounds.
    const int32_t first = race->positions[0]->barrier;
    const int32_t second = race->positions[1]->barrier;
    const int32_t loser = race->positions[7]->barrier;
    AddBet(101, *race, BetData::kWin, {first, loser}, 500, kNow - 120);
    AddBet(102, *race, BetData::kShow, {loser}, 250, kNow - 120);
    // Added without boxes, which leaves a total of 0 and an empty selection; both are replaced
    // just below.
    AddBet(103, *race, BetData::kExacta, {}, 100, kNow - 120);
    auto& exacta = GameManager::instance->player->bets[103];
    exacta.selections = {BetSelection(race->raceID, race->shortRaceID, {first, loser}),
                         BetSelection(race->raceID, race->shortRaceID, {1, 2, 3, 4, 5, 6, 7, 8})};
    // Two boxes for first and eight for second give 16 pairs. Two of them name the same box twice,
    // which leaves 14, and 14 times 100 is 1400.
    exacta.betTotalAmount = 1400;
    // The text made by AddBet described a bet without boxes, so it is built again, and the race
    // time is set once more after it.
    exacta.CreateBetInfo(*race);
    exacta.betRaceTime = kNow - 120;
    AddBet(104, *race, BetData::kPlace, {second}, 1000, kNow + 600);  // its race still to run
    HttpResponse r;
    r.status = 200;
    r.body = "{\"success\":101,\"payout\":1900}";
    game_->http->AddReply("getBetWin.php?betID=101", r);

    BettingSlips::current->Init();
    Frames(20);
    const std::string list = "BettingScreens/BettingSlips/Panel/Scroll/List/";
    Click(list + "Slip101");
    Click(list + "Slip102");
    Shoot("betting_slips", 24);  // the coins in the air
    // Cash is checked after these extra frames, when the coins have had time to land.
    Frames(120);
    EXPECT_EQ(GameManager::instance->player->cash, 45'000 + 1'900);
}

// A payout of many digits stays inside its slip, clear of the WON stamp.
TEST_P(BettingShots, LargePayoutFitsBesideTheStamp) {
    auto race = Finished(2040020, 90210, 5151);
    AddBet(201, *race, BetData::kWin, {race->positions[0]->barrier}, 5'000'000, kNow - 120);
    HttpResponse r;
    r.status = 200;
    r.body = "{\"success\":201,\"payout\":48000000}";
    game_->http->AddReply("getBetWin.php?betID=201", r);
    BettingSlips::current->Init();
    Frames(20);
    Click("BettingScreens/BettingSlips/Panel/Scroll/List/Slip201");
    // Ninety frames let the stamp and the amount come to rest before their rectangles are
    // measured.
    Shoot("betting_slips_large_payout", 90);
    GameObject* slip =
        game_->engine().Find("BettingScreens/BettingSlips/Panel/Scroll/List/Slip201");
    ASSERT_NE(slip, nullptr);
    GameObject* won = slip->Find("WonAmount");
    GameObject* stamp = slip->Find("Stamp");
    ASSERT_TRUE(won && stamp && won->ActiveInHierarchy() && stamp->ActiveInHierarchy());
    EXPECT_EQ(won->GetComponent<Text>()->GetText(), "<b><sprite=0>48,000,000</b>");
    const Rect a = won->GetRect()->CanvasRect();
    const Rect b = stamp->GetRect()->CanvasRect();
    // The right edge of the amount may touch the left edge of the stamp but not pass it: an amount
    // at 100 with width 150 needs a stamp at 250 or more.
    EXPECT_LE(a.x + a.w, b.x) << "the amount runs under the stamp";
}

TEST_P(BettingShots, ResultsOfAPublicRace) {
    auto race = Finished(2040018, 7331, 4242);
    RaceResults::current->Init(race);
    Shoot("betting_results");
}

TEST_P(BettingShots, ResultsOfAChallenge) {
    auto base = Finished(2040019, 1234, 999);
    auto own = std::make_shared<RaceData>(*base);
    own->raceID = -1;
    own->playerRace = true;
    own->bonusPayout = 500;
    auto give = [&](size_t place, int32_t owner, const char* name) {
        // The entry and its runner are cloned before the change, because the copied race still
        // shares them with the drawn one.
        auto entry = std::make_shared<RunnerRaceData>(*own->positions[place]);
        entry->runnerData = std::make_shared<RunnerData>(*entry->runnerData);
        entry->runnerData->ownerID = owner;
        entry->runnerData->id = 40 + owner;
        entry->runnerData->name = name;
        own->positions[place] = entry;
    };
    // The player's hound is first and the rival's third, so the picture shows a won challenge.
    give(0, 77, "Tester's Comet");
    give(2, 900, "Rival Rocket");
    // Must be set before Init, which builds the banner from it.
    RaceResults::current->scrapEarned = true;
    RaceResults::current->Init(own);
    Shoot("betting_results_challenge");
}

TEST_P(BettingShots, PassFail) {
    PassFail::current->Init("Training passed!", "");
    // The popup gets 70 frames, not the usual 40, to finish growing.
    Shoot("betting_passfail", 70);
}

INSTANTIATE_TEST_SUITE_P(Windows, BettingShots,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.first) + "x" +
                                    std::to_string(testCase.param.second);
                         });

}  // namespace
}  // namespace mw
