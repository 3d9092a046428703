/*
 * Plays one race as a guest through the real panels and checks that the payouts shown, recorded by
 * the server and credited to the player agree. The win odds are read as text from the betting rows
 * before any stake is placed, and the exacta dividend from the results panel before it is closed.
 * After the slips are collected, the finishing order is taken again from the race the server
 * publishes, and the expected payouts are worked out in whole numbers from those texts. They are
 * then compared with the server's bet records, the client's bets, the slips and the cash. The
 * steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "betting/BetAmountPanel.h"
#include "betting/BetSlipItem.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/BettingSlips.h"
#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/input/KeyCode.h"
#include "engine/tween/TweenManager.h"
#include "json/JSONObject.h"
#include "race/BetData.h"
#include "race/RaceData.h"
#include "race/RaceUtils.h"
#include "race/RunnerRaceData.h"
#include "race_view/RaceScene.h"
#include "server/RaceRecord.h"
#include "server/Storage.h"
#include "tests/e2e/race_fixture.h"

namespace mw {
namespace {

constexpr const char* kPanel = "BettingUI/BettingPanel/Panel/";
constexpr const char* kStake = "BettingUI/BetAmountPanel/Panel/";
// This path and the two below serve both as prefixes for child paths and, whole, as arguments to
// Shown, so they reach it with their trailing slash.
constexpr const char* kBox = "Popups/GameMessage/Panel/";
constexpr const char* kResults = "BettingScreens/RaceResults/";
constexpr const char* kSlips = "BettingScreens/BettingSlips/";

// A decimal text ("3.8", "116.35", "12") as a whole number of 1/10^places, without rounding
// through floating point; -1 when it is not such a number.
int64_t Scaled(const std::string& text, int places) {
    int64_t whole = 0, fraction = 0;
    int digits = 0;
    bool point = false;
    if (text.empty()) {
        return -1;
    }
    for (char c : text) {
        // Only the first point is taken; a second one falls through to the last branch and returns
        // -1, as do signs, spaces and letters.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (!point) {
                whole = whole * 10 + (c - '0');
            } else if (++digits <= places) {
                fraction = fraction * 10 + (c - '0');
            } else {
                return -1;  // more decimals than the payout rule knows
            }
        } else {
            return -1;
        }
    }
    // Missing decimals are filled with zeros: "3.8" at two places has fraction 8 after one digit,
    // becomes 80 here and returns 380. "12" at one place returns 120.
    for (; digits < places; ++digits) {
        fraction *= 10;
    }
    int64_t scale = 1;
    for (int i = 0; i < places; ++i) {
        scale *= 10;
    }
    return whole * scale + fraction;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test. Other
// wording yields an empty string, which Scaled turns into -1, and the callers' checks for a value
// above 0 then fail.
std::string After(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : "";
}

bool Contains(const std::vector<int32_t>& group, int32_t box) {
    return std::find(group.begin(), group.end(), box) != group.end();
}

// A new guest plays one race of the programme against the game server: a Win bet and an
// Exacta through the betting panel, the race with its results, then the slips collected.
class BettingEndToEnd : public e2e::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        shotDir_ = std::filesystem::current_path() / "screens" / "betting_e2e";
        std::error_code ec;
        // Clears the pictures of an earlier run so they can't be mistaken for this one's. The
        // error_code form reports a failure without throwing.
        std::filesystem::remove_all(shotDir_, ec);
        std::printf("betting screenshots: %s\n", shotDir_.string().c_str());
    }

    std::string RowPath(int32_t box) const {
        return std::string(kPanel) + "Rows/Viewport/Content/Row" + std::to_string(box);
    }
    // Finds the row by its box number, not by its place in the list, and skips references that no
    // longer hold a row. Needs an existing BettingPanel::current; returns null when no row has
    // that box.
    BettingPanelRow* Row(int32_t box) const {
        for (const auto& ref : BettingPanel::current->Rows()) {
            if (BettingPanelRow* row = ref.Get(); row && row->box == box) {
                return row;
            }
        }
        return nullptr;
    }
    // Taps the rows so that exactly these boxes are ticked.
    void Tick(const std::set<int32_t>& boxes) {
        for (int32_t box = 1; box <= 8; ++box) {
            BettingPanelRow* row = Row(box);
            ASSERT_NE(row, nullptr) << box;
            const bool want = boxes.count(box) > 0;
            // A tap toggles a row, so only rows in the wrong state are tapped. This makes the
            // result independent of what an earlier bet left ticked.
            if (row->IsTicked() != want) {
                ASSERT_TRUE(Click(RowPath(box)));
            }
            // The row is looked up again after the tap, and checking at once names the box that
            // missed. A failed assertion leaves only this helper, not the test that called it.
            ASSERT_EQ(Row(box)->IsTicked(), want) << "the tap on box " << box << " missed";
        }
    }
    // Types the stake into the stake panel's field, replacing what it shows.
    void TypeStake(int64_t stake) {
        const std::string field = std::string(kStake) + "FieldRow/Field";
        ASSERT_TRUE(Click(field));
        // Twelve presses empty a field of up to twelve characters; the comparison at the end
        // catches anything left over.
        for (int i = 0; i < 12; ++i) {
            engine_->Events().KeyDown(KeyCode::Backspace);
        }
        engine_->Events().TextInput(std::to_string(stake));
        Frames(2);
        ASSERT_EQ(BetAmountPanel::current->field->GetText(), std::to_string(stake));
    }
    // Confirms the stake and waits for the server's confirmation box; returns the new bet id.
    int64_t PlaceBet(const std::string& shot) {
        // The count is taken before the tap so that the wait below can tell the new bet from those
        // already held.
        const size_t before = GameManager::instance->player->bets.size();
        // EXPECT is used here because the fatal ASSERT macros can't be used in a function that
        // returns a value. Failure is reported by returning 0 instead, and callers assert that the
        // id is above 0.
        EXPECT_TRUE(Click(std::string(kStake) + "Confirm"));
        if (!RunUntil(5, [&] {
                return GameManager::instance->player->bets.size() > before && Shown(kBox);
            })) {
            ADD_FAILURE() << "the bet was not accepted\n" << log_;
            return 0;
        }
        Frames(20);  // the box's pop-in
        EXPECT_EQ(Text(std::string(kBox) + "HeaderBand/Header"), "<b>Bet Placed</b>");
        Shoot(shot);
        EXPECT_TRUE(Click(std::string(kBox) + "Buttons/Button1"));
        Frames(10);
        // The bets are ordered by id, so the last key is the new bet as long as ids rise with each
        // one placed.
        return GameManager::instance->player->bets.rbegin()->first;
    }
    // Reads the record straight from the server's storage, so what it returns doesn't depend on
    // what the client believes.
    std::optional<server::BetRecord> ServerBet(int64_t id) {
        auto tx = server_->GetStorage().Begin(server::TransactionMode::Read);
        return tx->FindBet(id);
    }
    int64_t ServerCash(int64_t uid) {
        auto tx = server_->GetStorage().Begin(server::TransactionMode::Read);
        auto p = tx->FindPlayer(uid);
        // An unknown player gives -1, which can't be confused with an empty purse.
        return p ? p->cash : -1;
    }
    // The status is worked out for the current time on the fixture's clock; a race that isn't in
    // storage counts as not finished.
    bool ServerFinished(int64_t raceId) {
        auto tx = server_->GetStorage().Begin(server::TransactionMode::Read);
        auto race = tx->FindRace(raceId);
        return race && server_->Programme().StatusAt(*race, clock_.Now()) == server::kRaceFinished;
    }
    // The race as the server publishes it (getRace.php), asked with the player's session.
    JSONObject FetchRaceJSON(int64_t raceId) {
        httplib::Client http("127.0.0.1", port_);
        const std::string path = "/app/getRace.php?id=" + std::to_string(raceId) +
                                 "&tok=" + GameManager::instance->player->auth_token +
                                 "&ver=1.6&pfrm=1";
        auto reply = http.Post(path.c_str(), "", "application/x-www-form-urlencoded");
        // The reply is empty when the request itself failed, so it is tested before its status.
        // Each failure returns an empty object, and the caller's check for "rid" then stops the
        // test.
        if (!reply || reply->status != 200) {
            ADD_FAILURE() << "getRace.php failed";
            return JSONObject::object();
        }
        const JSONObject j = json::Parse(reply->body);
        const JSONObject* race = json::Find(j, "race");
        return race ? *race : JSONObject::object();
    }
};

TEST_F(BettingEndToEnd, GuestBetsWinAndExactaWatchesTheRaceAndCollectsTheSlips) {
    SignInAndLoadRace();
    RaceScene& scene = *RaceScene::instance;
    Player& player = *GameManager::instance->player;
    const int64_t uid = player.uid;
    ASSERT_TRUE(RunUntil(5, [&] { return scene.race && scene.countdownTween.IsRunning(); }));
    // Holding the pointer keeps this race at hand even if the scene moves on to another. The
    // panels are later compared with it by identity, not by race number.
    const std::shared_ptr<RaceData> race = scene.race;
    const int64_t raceId = race->raceID;
    // Both bets have to be placed before betting closes, so a race about to start would fail later
    // for the wrong reason.
    ASSERT_GT(race->raceTime - Utils::GetSyncTime(), 20) << "too close to bet on";
    // Every later cash check is a sum starting from this balance.
    const int64_t startCash = player.cash;
    EXPECT_EQ(startCash, server_->Settings().startingCash);

    // --- the betting panel on the race shown, once the scene has faded in
    ASSERT_TRUE(RunUntil(3, [&] { return !scene.TransitionEnabled(); }));
    ASSERT_TRUE(Click("RaceScene/MainInterface/BetButton"));
    ASSERT_TRUE(RunUntil(3, [&] { return Shown("BettingUI/BettingPanel") != nullptr; })) << log_;
    Frames(30);  // grown open
    ASSERT_EQ(BettingPanel::current->raceData, race);
    EXPECT_EQ(Text(std::string(kPanel) + "HeaderBand/RaceNumber"),
              "<b>#" + Utils::PadRaceNo(std::to_string(race->shortRaceID)) + "</b>");
    Shoot("01_betting_panel");

    // The win odds as the rows show them, by box.
    std::map<int32_t, std::string> winOdds;
    for (int32_t box = 1; box <= 8; ++box) {
        winOdds[box] = After(Text(RowPath(box) + "/Odds"), "Win: ");
        // Stops on a row without readable odds of at most one decimal, since the sort and the
        // expected win payout both rely on these texts.
        ASSERT_GT(Scaled(winOdds[box], 1), 0) << box << " shows " << Text(RowPath(box) + "/Odds");
    }
    std::vector<int32_t> byOdds = {1, 2, 3, 4, 5, 6, 7, 8};
    // Lowest odds come first. The stable sort keeps equal odds in box order: if boxes 2 and 5 both
    // show 3.8, box 2 stays ahead, so the picks are repeatable.
    std::stable_sort(byOdds.begin(), byOdds.end(), [&](int32_t a, int32_t b) {
        return Scaled(winOdds[a], 1) < Scaled(winOdds[b], 1);
    });

    // --- Win on every hound: one of them wins, so a payout is certain.
    ASSERT_TRUE(Click(std::string(kPanel) + "BetTypes/Win"));
    EXPECT_EQ(Text(std::string(kPanel) + "Hint"),
              "Select the hounds you wish to bet on coming 1st");
    Tick({1, 2, 3, 4, 5, 6, 7, 8});
    Shoot("02_win_picks");
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));
    ASSERT_TRUE(RunUntil(1, [&] { return Shown("BettingUI/BetAmountPanel") != nullptr; }));
    Frames(20);
    // The stake is per selection: eight hounds at 20 each cost 160.
    EXPECT_EQ(BetAmountPanel::current->multiplier, 8);
    constexpr int64_t kWinStake = 20;
    TypeStake(kWinStake);
    EXPECT_EQ(Text(std::string(kStake) + "FieldRow/Total"),
              "<b><sprite=0>" + Utils::NiceNumber(8 * kWinStake) + "</b>");
    Shoot("03_win_stake");
    const int64_t winId = PlaceBet("04_win_placed");
    ASSERT_GT(winId, 0);
    EXPECT_EQ(player.cash, startCash - 8 * kWinStake);

    // --- Exacta: the two favourites first, the next three second.
    // Groups go to the server in box order.
    std::vector<int32_t> first = {byOdds[0], byOdds[1]};
    std::vector<int32_t> second = {byOdds[2], byOdds[3], byOdds[4]};
    // The panel sends boxes in rising order, so the expected groups must match it. Favourites 5,
    // 2, 7, 1, 4 give first {2, 5} and second {1, 4, 7}. The server's record is compared with
    // these vectors element by element.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    ASSERT_TRUE(Click(std::string(kPanel) + "BetTypes/Exacta"));
    EXPECT_EQ(Text(std::string(kPanel) + "Hint"), "Select the hounds you think will come 1st");
    EXPECT_EQ(Text(std::string(kPanel) + "ButtonBar/Bet/Label"), "<b>NEXT</b>");
    Tick({first.begin(), first.end()});
    Shoot("05_exacta_first");
    // With Exacta this button first moves on to second place, as its NEXT label says; only the
    // second press opens the stake panel.
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));
    EXPECT_EQ(Text(std::string(kPanel) + "Hint"), "Select the hounds you think will come 2nd");
    EXPECT_EQ(Text(std::string(kPanel) + "ButtonBar/Bet/Label"), "<b>BET</b>");
    Tick({second.begin(), second.end()});
    Shoot("06_exacta_second");
    ASSERT_TRUE(Click(std::string(kPanel) + "ButtonBar/Bet"));
    ASSERT_TRUE(RunUntil(1, [&] { return Shown("BettingUI/BetAmountPanel") != nullptr; }));
    Frames(20);
    // Two hounds for first and three for second make 2 x 3 = 6 combinations. The groups share no
    // hound, so none of the pairs drops out. At 25 each the bet costs 150, and both bets together
    // 310.
    EXPECT_EQ(BetAmountPanel::current->multiplier, 6);
    constexpr int64_t kExactaStake = 25;
    TypeStake(kExactaStake);
    Shoot("07_exacta_stake");
    const int64_t exactaId = PlaceBet("08_exacta_placed");
    ASSERT_GT(exactaId, 0);
    EXPECT_NE(exactaId, winId);
    EXPECT_EQ(player.cash, startCash - 8 * kWinStake - 6 * kExactaStake);
    EXPECT_EQ(Text(std::string(kPanel) + "ButtonBar/BetSlips/Label"), "<b>BET SLIPS(2)</b>");
    ASSERT_TRUE(Click(std::string(kPanel) + "HeaderBand/Close"));
    EXPECT_EQ(Shown("BettingUI/BettingPanel"), nullptr);

    // --- the race: countdown, under way, results
    bool shotCountdown = false, shotRunning = false;
    // The condition is evaluated again and again while the game runs, so it also takes the
    // pictures on the way. The flags limit each to one shot and afterwards prove that the
    // countdown and the running race were both seen.
    ASSERT_TRUE(RunUntil(90, [&] {
        if (!shotCountdown && Text("CountdownText") == "Jump in 6 seconds") {
            Shoot("09_countdown");
            shotCountdown = true;
        }
        if (!shotRunning && scene.tracking && LeaderX() > scene.camWidth) {
            Shoot("10_running");
            shotRunning = true;
        }
        return Shown(kResults) != nullptr;
    })) << log_;
    EXPECT_TRUE(shotCountdown);
    EXPECT_TRUE(shotRunning);
    ASSERT_EQ(RaceResults::current->raceData, race);
    Frames(30);
    Shoot("11_results");
    // The dividends are looked for in every row because the row that carries them isn't assumed.
    // The text is copied now, while the results are open, and used again for the expected payout.
    std::string exotics;
    for (const auto& ref : RaceResults::current->Rows()) {
        if (GameObject* row = ref.Get()) {
            if (GameObject* t = row->FindDeep("Exotics")) {
                exotics = t->GetComponent<mw::Text>()->GetText();
            }
        }
    }
    // Only the first line counts: "Exacta: 116.35" followed by other lines leaves "116.35", which
    // Scaled reads as 11635 at two places. Text without a line break is taken whole.
    const std::string shownQuin = After(exotics.substr(0, exotics.find('\n')), "Exacta: ");
    ASSERT_GT(Scaled(shownQuin, 2), 0) << exotics;
    ASSERT_TRUE(Click(std::string(kResults) + "Panel/CloseButton"));
    EXPECT_EQ(Shown(kResults), nullptr);

    // --- the slips, once the race pays
    ASSERT_TRUE(RunUntil(30, [&] {
        // Both sides must be ready: the client's pay delay after the start has passed, and the
        // server regards the race as finished.
        return Utils::GetSyncTime() >= race->raceTime + BetSlipItem::kPayDelay &&
               ServerFinished(raceId);
    }));
    ASSERT_TRUE(Click("RaceScene/MainInterface/SlipsButton"));
    ASSERT_TRUE(RunUntil(2, [&] { return Shown(kSlips) != nullptr; }));
    Frames(30);
    ASSERT_EQ(BettingSlips::current->Slips().size(), 2u);
    Shoot("12_slips");
    // The slips are gathered before the first tap, so the panel's own list isn't being walked
    // while taps are handled.
    std::vector<GameObject*> slips;
    for (const auto& ref : BettingSlips::current->Slips()) {
        ASSERT_TRUE(ref.Get());
        slips.push_back(&ref->Owner());
    }
    for (GameObject* slip : slips) {
        engine_->Events().Click(Application::ScreenCentre(*engine_, *slip));
        Frames(1);
    }
    // In the client's bets both slips end up claimed, won or lost. The server's record differs for
    // a lost exacta, as checked further down.
    ASSERT_TRUE(RunUntil(5, [&] {
        return player.bets[winId].claimed && player.bets[exactaId].claimed;
    })) << log_;
    Frames(30);
    Shoot("13_collecting");
    // Every count-up of the cash display has run to its end.
    ASSERT_TRUE(RunUntil(5, [&] {
        // Each bet's count-up has its own name, built from its id, so both must be idle before the
        // cash label can be compared with the final balance.
        const uint64_t owner = GameManager::instance->Owner().Id();
        return !engine_->Tweens().IsRunning(owner, "Cash" + std::to_string(winId)) &&
               !engine_->Tweens().IsRunning(owner, "Cash" + std::to_string(exactaId));
    }));
    Frames(60);
    Shoot("14_collected");

    // --- the result drawn here from the published race, apart from the client's record
    const JSONObject raceJSON = FetchRaceJSON(raceId);
    ASSERT_TRUE(json::Has(raceJSON, "rid")) << json::Dump(raceJSON);
    RaceData drawn;
    drawn.Populate(raceJSON);
    // The finishing order is only used once the published race carries its result; positions[0]
    // and positions[1] are read below without further checks.
    ASSERT_TRUE(drawn.winProcessed);
    ASSERT_EQ(drawn.positions.size(), 8u);
    EXPECT_EQ(drawn.GetWinnerOrder(), race->GetWinnerOrder());
    // The dividend has to be calculated before quin is read. It is the figure the results panel
    // shows after "Exacta:", so the two texts must match exactly.
    drawn.CalculateExotics();
    EXPECT_EQ(RaceUtils::FloatText(drawn.quin), shownQuin);
    const int32_t p1 = drawn.positions[0]->barrier;
    const int32_t p2 = drawn.positions[1]->barrier;

    // Win: the winner's shown odds times the stake, cut down to whole cash.
    const int64_t winPays = kWinStake * Scaled(winOdds[p1], 1) / 10;
    // Exacta: the shown dividend times the stake when the first two fell in their groups.
    const bool exactaWon = Contains(first, p1) && Contains(second, p2);
    // The dividend applies to the stake of one combination, not to the whole 150. At 116.35 that
    // is 25 x 11635 / 100 = 2908.75, which whole-number division cuts to 2908.
    const int64_t exactaPays = exactaWon ? kExactaStake * Scaled(shownQuin, 2) / 100 : 0;
    std::printf("race %lld finished %s; win pays %lld, exacta %s pays %lld\n",
                static_cast<long long>(raceId), drawn.GetWinnerOrder().c_str(),
                static_cast<long long>(winPays), exactaWon ? "won" : "lost",
                static_cast<long long>(exactaPays));
    ASSERT_GT(winPays, 0);

    const auto serverWin = ServerBet(winId);
    const auto serverExacta = ServerBet(exactaId);
    ASSERT_TRUE(serverWin && serverExacta);
    EXPECT_TRUE(serverWin->settled && serverExacta->settled);
    EXPECT_EQ(serverWin->payout, winPays);
    EXPECT_EQ(serverExacta->payout, exactaPays);
    // A Win bet is one group holding all its boxes, while an Exacta has one group per place, first
    // place before second.
    EXPECT_EQ(serverWin->groups, (std::vector<std::vector<int32_t>>{{1, 2, 3, 4, 5, 6, 7, 8}}));
    EXPECT_EQ(serverExacta->groups, (std::vector<std::vector<int32_t>>{first, second}));
    // The win was asked of the server and credited; a lost exacta is settled by the client.
    EXPECT_TRUE(serverWin->claimed);
    EXPECT_EQ(serverExacta->claimed, exactaWon);

    // The slips as collected.
    const BetData& winBet = player.bets[winId];
    const BetData& exactaBet = player.bets[exactaId];
    EXPECT_TRUE(winBet.winning);
    EXPECT_EQ(winBet.betAmountWon, winPays);
    EXPECT_EQ(exactaBet.winning, exactaWon);
    EXPECT_EQ(exactaBet.betAmountWon, exactaPays);
    // The slips are matched by bet id, so their order in the panel doesn't matter. The Win slip
    // must show WON whatever the result, because every hound was backed.
    for (const auto& ref : BettingSlips::current->Slips()) {
        const bool isWin = ref->betID == winId;
        EXPECT_EQ(ref->resultLabel->GetText(), isWin || exactaWon ? "<b>WON</b>" : "<b>LOST</b>");
        if (isWin) {
            EXPECT_EQ(ref->wonAmountText->GetText(),
                      "<b><sprite=0>" + Utils::NiceNumber(winPays) + "</b>");
        }
    }

    // The cash in the navigation bar is the server's balance, and the sum of it all.
    const int64_t serverCash = ServerCash(uid);
    // With a start of 1,000 and the sample payouts above, this is 1,000 - 160 - 150 + 76 + 2,908 =
    // 3,674. The client's cash and the label must then show the same balance.
    EXPECT_EQ(serverCash, startCash - 8 * kWinStake - 6 * kExactaStake + winPays + exactaPays);
    EXPECT_EQ(player.cash, serverCash);
    EXPECT_EQ(scene.cashText->GetText(), Utils::NiceNumber(serverCash));
}

}  // namespace
}  // namespace mw
