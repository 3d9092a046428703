/*
 * Puts bets on a player in a headless race scene, taps their slips and checks what the tap
 * settles: the bet's flags, the cash, the stamp, the sounds and the requests sent. A test adds its
 * bets before Init, because Init builds the list from them, then runs a frame so that the slips
 * can be found and clicked. A scripted server reply is queued before the tap, or completed later
 * by its request id when the test needs the request in flight. A win is counted into the cash over
 * time, so balances are read after the clock has run. The player starts with 1000.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "betting/BetSlipItem.h"
#include "betting/BettingSlips.h"
#include "betting/BettingSounds.h"
#include "betting/CoinShower.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Player.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Text.h"
#include "tests/game/betting_slips_fixture.h"

namespace mw::testing {
namespace {

using BetSlips = BettingScreensFixture;

TEST_F(BetSlips, ListsOnlyUncollectedBetsGreyUntilTheRacePays) {
    auto paid = FinishedRace(1000101, 120);
    // Ten seconds after its start the race is still too young to pay, while 120 seconds is enough.
    // Elsewhere in these tests 29 seconds is refused and 60 seconds lets the request go out.
    auto running = FinishedRace(1000102, 10);
    AddWinBet(11, paid->raceID, paid->raceTime, 1);
    AddWinBet(12, running->raceID, running->raceTime, 1);
    // The claimed flag is set through the returned reference before Init runs, so bet 13 is
    // already collected when the list is built.
    AddWinBet(13, paid->raceID, paid->raceTime, 2).claimed = true;
    BettingSlips::current->Init();
    Frames(1);

    ASSERT_EQ(BettingSlips::current->Slips().size(), 2u);
    EXPECT_TRUE(s->Shown(SlipPath(11)));
    // A collected bet gets no slip object at all, which is stricter than having a hidden one.
    EXPECT_EQ(s->engine.Find(SlipPath(13)), nullptr);
    EXPECT_EQ(s->TextOf(SlipPath(11) + "/SlipText"), s->player().bets[11].betInfo);
    EXPECT_EQ(Slip(12)->background->color, BetSlipItem::kNotPaying);
    EXPECT_EQ(Slip(11)->background->color, BetSlipItem::kPaper);
    EXPECT_FALSE(s->Shown("BettingScreens/BettingSlips/Panel/Empty"));

    // Opening again lists the slips afresh rather than adding to them.
    BettingSlips::current->Init();
    Frames(1);
    EXPECT_EQ(BettingSlips::current->Slips().size(), 2u);
}

// What a tap on a slip does, by what the client knows of the race and what the server says.
struct SettleCase {
    // Also becomes the test's suffix, so it must be unique and hold just letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    int64_t ago;        // seconds since the race's start
    bool cached;        // the race was drawn on this client
    bool onWinner;      // the bet is on the box that won
    // Queued even where no request is expected, so that a request sent by mistake would be
    // answered and show up in the cash as well as in the count.
    const char* reply;  // the server's answer, if asked
    bool asksServer;
    const char* label;  // "" when the slip stays unsettled
    int64_t cashGain;
};

// Test lists show a case by its name, not by its bytes.
void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}

class SettleSlip : public BetSlips, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleSlip, Settles) {
    const SettleCase& c = GetParam();
    int64_t raceID = 1000201;
    int32_t winner = 1;
    // A cached race tells the client its winner, so the box is read from it. In the other branch
    // the id belongs to a race this client has not drawn, and the outcome can come from the server
    // alone.
    if (c.cached) {
        auto race = FinishedRace(raceID, c.ago);
        winner = Box(*race, 0);
    } else {
        raceID = 1000999;  // never shown here
    }
    // The modulo picks a neighbouring box from 1 to 8 that differs from the winner: 3 gives 4, and
    // 8 wraps round to 1.
    const int32_t box = c.onWinner ? winner : (winner % 8) + 1;
    // The bet carries its own race time. For an uncached race this is what lets the client hold
    // back a tap that comes too early.
    AddWinBet(21, raceID, Now() - c.ago, box);
    s->http->AddReply("getBetWin.php", GameManagerScene::Reply(c.reply));
    BettingSlips::current->Init();
    Frames(1);
    // Counted after opening the list, so the difference below covers what the tap sent and nothing
    // earlier.
    const int before = Requests("getBetWin.php");
    s->Click(SlipPath(21));
    Frames(2);
    Run(2.0f);  // the cash count

    EXPECT_EQ(Requests("getBetWin.php") - before, c.asksServer ? 1 : 0);
    const BetData& bet = s->player().bets[21];
    const std::string label = c.label;
    // Claimed means settled either way and winning marks a payout, so a lost bet ends as claimed
    // but not winning. An empty label expects both to be false.
    EXPECT_EQ(bet.claimed, !label.empty());
    EXPECT_EQ(bet.winning, label == "WON");
    EXPECT_EQ(s->player().cash, 1000 + c.cashGain);
    if (label.empty()) {
        EXPECT_FALSE(s->Shown(SlipPath(21) + "/Stamp"));
    } else {
        EXPECT_TRUE(s->Shown(SlipPath(21) + "/Stamp"));
        EXPECT_EQ(s->TextOf(SlipPath(21) + "/Stamp/Result"), "<b>" + label + "</b>");
        EXPECT_EQ(Slip(21)->slipText->color, BetSlipItem::kSettledInk);
        EXPECT_EQ(s->Shown(SlipPath(21) + "/Coins"), label == "WON");
        EXPECT_TRUE(PlayedClip(label == "WON" ? BettingSounds::kBetWon : BettingSounds::kBetLost));
    }
}

// A cached loser settles without a request, but a cached winner still asks, since the amount comes
// from the server. A payout of 0 or below settles as lost and takes no cash, while a reply with no
// payout leaves the bet open. The lambda at the end names the tests after their rows.
INSTANTIATE_TEST_SUITE_P(
    Taps, SettleSlip,
    ::testing::Values(
        SettleCase{"LocalLoserNeverAsks", 120, true, false, "{\"payout\":0}", false, "LOST", 0},
        SettleCase{"LocalWinnerAsks", 120, true, true, "{\"payout\":380}", true, "WON", 380},
        SettleCase{"UnknownRaceAsksForALoser", 120, false, false, "{\"payout\":0}", true, "LOST",
                   0},
        SettleCase{"UnknownRaceWins", 120, false, false, "{\"payout\":250}", true, "WON", 250},
        SettleCase{"NegativePayoutLoses", 120, false, false, "{\"payout\":-5}", true, "LOST", 0},
        SettleCase{"ReplyWithoutPayoutChangesNothing", 120, false, false,
                   "{\"messages\":[\"Race not paying yet\"]}", true, "", 0},
        SettleCase{"TooEarlyForTheServer", 10, false, false, "{\"payout\":250}", false, "", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(BetSlips, TooEarlySaysNotPayingYet) {
    auto race = FinishedRace(1000301, 29);
    // The bet is on the winning box, so the refusal can come from the race's age and not from a
    // lost bet.
    AddWinBet(31, race->raceID, race->raceTime, Box(*race, 0));
    BettingSlips::current->Init();
    Frames(1);
    s->Click(SlipPath(31));
    EXPECT_EQ(GameMessage::currentMsg.body, "Race not paying yet");
    EXPECT_EQ(GameMessage::currentMsg.button1Text, "OK");
    EXPECT_FALSE(s->player().bets[31].claimed);
}

TEST_F(BetSlips, BigBalanceCountsUpExactlyWithRankUpAndHaptic) {
    // Above 16,777,216 a float cannot hold each whole number. 20,000,003 would round to
    // 20,000,004, so the exact check below fails if the count ends on a float.
    s->player().cash = 20000000;
    AddWinBet(41, 1000888, Now() - 60, 3);
    s->http->AddReply("getBetWin.php", GameManagerScene::Reply(PayoutReply(3, true)));
    BettingSlips::current->Init();
    Frames(1);
    s->Click(SlipPath(41));
    Frames(2);
    // Counting: neither there yet nor past it.
    EXPECT_LE(s->player().cash, 20000003);
    EXPECT_TRUE(BettingSlips::current->coinShower->Playing());
    Run(1.6f);
    EXPECT_EQ(s->player().cash, 20000003);
    EXPECT_EQ(s->TextOf("RaceScene/TopBar/Cash/Row/CashText"), "20,000,003");
    EXPECT_EQ(s->TextOf(SlipPath(41) + "/WonAmount"), "<b><sprite=0>3</b>");
    EXPECT_EQ(s->TextOf("RaceScene/TopBar/Player/PlayerName"), "RANK UP!");
    // Stops the test here if nothing was played, because the next line reads the first element.
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_EQ(haptics->played[0], Haptics::Preset::Success);
    EXPECT_EQ(s->player().bets[41].betAmountWon, 3);
}

TEST_F(BetSlips, NoHapticWhenVibrationIsOff) {
    GameSettings::current()->vibrations = false;
    AddWinBet(42, 1000888, Now() - 60, 3);
    s->http->AddReply("getBetWin.php", GameManagerScene::Reply(PayoutReply(50)));
    BettingSlips::current->Init();
    Frames(1);
    s->Click(SlipPath(42));
    Frames(2);
    // Proves that the win did arrive; without it, an empty haptics list could just mean that
    // nothing was settled.
    EXPECT_TRUE(s->player().bets[42].winning);
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(BetSlips, TapsWhileAskingOrAfterSettlingNeverPayTwice) {
    AddWinBet(51, 1000777, Now() - 60, 3);
    BettingSlips::current->Init();
    Frames(1);
    const int before = Requests("getBetWin.php");
    s->Click(SlipPath(51));  // no reply scripted: the request stays in flight
    s->Click(SlipPath(51));
    EXPECT_EQ(Requests("getBetWin.php") - before, 1);
    // The latest request is the slip's, as the count above has shown that the two taps sent one
    // between them.
    const auto id = s->http->Requests().back().id;
    s->http->Complete(id, GameManagerScene::Reply(PayoutReply(400)));
    Frames(2);
    Run(1.6f);
    EXPECT_EQ(s->player().cash, 1400);
    // The server repeats a settled bet's payout; the slip is settled and stays so.
    s->http->AddReply("getBetWin.php", GameManagerScene::Reply(PayoutReply(400)));
    // A reply is waiting, yet the request count stays at 1: the settled slip itself stops the tap.
    // Cash stays at 1000 + 400 and does not reach 1800.
    s->Click(SlipPath(51));
    Frames(2);
    Run(1.6f);
    EXPECT_EQ(Requests("getBetWin.php") - before, 1);
    EXPECT_EQ(s->player().cash, 1400);
}

TEST_F(BetSlips, AReplyAfterThePanelClosedStillSettlesTheBet) {
    AddWinBet(61, 1000666, Now() - 60, 3);
    BettingSlips::current->Init();
    Frames(1);
    s->Click(SlipPath(61));
    // Taken before the panel closes, so that the reply can still be delivered to this request
    // afterwards. The result has to reach the player's bet and cash without relying on an open
    // panel.
    const auto id = s->http->Requests().back().id;
    s->Click("BettingScreens/BettingSlips/Panel/CloseButton");
    EXPECT_FALSE(s->Shown("BettingSlips"));
    EXPECT_EQ(SoundEffectPlayer::current->Clip(), SoundEffectPlayer::kClose);
    s->http->Complete(id, GameManagerScene::Reply(PayoutReply(900)));
    Frames(2);
    Run(1.6f);
    EXPECT_TRUE(s->player().bets[61].claimed);
    EXPECT_TRUE(s->player().bets[61].winning);
    EXPECT_EQ(s->player().cash, 1900);
    // Saved settled: the next load of the player file drops it.
    Player reloaded(s->gm().Services().dataFolder);
    // A second Player on the same folder and uid reads what was written to disk, not the bet held
    // in memory.
    reloaded.uid = s->player().uid;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.bets.count(61), 0u);
}

TEST_F(BetSlips, TwoWinsCountingAtOnceBothArrive) {
    AddWinBet(71, 1000555, Now() - 60, 3);
    AddWinBet(72, 1000554, Now() - 60, 3);
    // The replies are matched by bet id instead of script name, so each slip receives its own
    // amount whatever the order of requests.
    s->http->AddReply("betID=71", GameManagerScene::Reply(PayoutReply(1500)));
    s->http->AddReply("betID=72", GameManagerScene::Reply(PayoutReply(2500)));
    BettingSlips::current->Init();
    Frames(1);
    s->Click(SlipPath(71));
    // Ten frames let the first count get under way before the second win starts. If each count
    // wrote its own final balance, the result would be 2500 or 3500 instead of 5000.
    Frames(10);
    s->Click(SlipPath(72));
    Run(2.0f);
    EXPECT_EQ(s->player().cash, 1000 + 1500 + 2500);
}

TEST_F(BetSlips, AnEmptyListSaysSo) {
    BettingSlips::current->Init();
    Frames(1);
    EXPECT_TRUE(s->Shown("BettingScreens/BettingSlips/Panel/Empty"));
    EXPECT_TRUE(BettingSlips::current->Slips().empty());
}

}  // namespace
}  // namespace mw::testing
