/*
 * Plays the betting screens as a player would, by clicking controls in a running race scene whose
 * server replies are scripted. A bet starts with a race and a type; BET or NEXT then stores the
 * ticked boxes as a group until the type has all its groups, which opens the stake panel.
 * Confirming sends the request, and a few frames later the reply stores the bet or leaves the
 * player's bets as they were. Replies have to be queued before the click that sends the request,
 * and frames must run before reply results, message boxes or animations are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "betting/BettingPanelRules.h"
#include "core/GameMessage.h"
#include "engine/controls/ToggleGroup.h"
#include "engine/draw/UIImage.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/game/betting_panel_fixture.h"

namespace mw::testing {
namespace {

using BettingPanelScreen = BettingPanelFixture;

// Betting closes 6 s before the start, so the race 5 s away is already closed and the panel moves
// on to the one 65 s away. The second seed differs, so the two races draw their details
// separately.
TEST_F(BettingPanelScreen, OpensOnTheFollowingRaceWithItsCard) {
    auto soon = AddRace(5001, 5);
    auto next = AddRace(5002, 65, 777);
    Open(soon);
    ASSERT_TRUE(Shown("BettingUI/BettingPanel"));
    BettingPanel& p = *BettingPanel::current;
    EXPECT_EQ(p.raceData, next);
    // The header shows the last three digits of the id with zeros kept, so 5002 reads #002.
    EXPECT_EQ(Text(std::string(kPanel) + "HeaderBand/RaceNumber"), "<b>#002</b>");
    EXPECT_EQ(Text(std::string(kPanel) + "HeaderBand/Place"), "<b>" + next->location + "</b>");
    EXPECT_EQ(Text(std::string(kPanel) + "HeaderBand/Distance"),
              std::to_string(next->raceLength) + "m");
    // Exactly one of the two track icons may show: the EXPECT_EQ and EXPECT_NE on the same
    // condition force them to be opposites.
    EXPECT_EQ(Shown(std::string(kPanel) + "HeaderBand/WetIcon"), next->trackCondition == 1);
    EXPECT_NE(Shown(std::string(kPanel) + "HeaderBand/DryIcon"), next->trackCondition == 1);
    ASSERT_EQ(p.Rows().size(), 8u);
    // Boxes count from 1 in the row paths but from 0 in the barriers.
    for (int box = 1; box <= 8; ++box) {
        const auto& entry = next->barriers[static_cast<size_t>(box - 1)];
        EXPECT_EQ(Text(RowPath(box) + "/Name"), "<b>" + entry->runnerData->name + "</b>");
        EXPECT_EQ(Text(RowPath(box) + "/Odds"), "Win: " + RaceUtils::FloatText(entry->odds1));
    }
    EXPECT_EQ(p.Columns(), 3);
    EXPECT_EQ(Text(std::string(kPanel) + "ButtonBar/BetSlips/Label"), "<b>BET SLIPS(0)</b>");
    // Grown open from nothing.
    EXPECT_FLOAT_EQ(p.popup.Get()->GetRect()->LocalScale().x, 1.0f);

    // The form switch shows the detailed rows in one column.
    Click(std::string(kPanel) + "ButtonBar/FormSwitch");
    Frames(1);
    EXPECT_EQ(p.Columns(), 1);
    ASSERT_EQ(p.Rows().size(), 8u);
    EXPECT_EQ(Text(RowPath(1) + "/Owner"), "Marrowind");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(Text(RowPath(1) + "/Form1").rfind("Last 5: ", 0), 0u) << Text(RowPath(1) + "/Form1");
}

// With an empty cache and no race given, Init has to ask the server. Of the two races in the reply
// one started 30 s ago, so the panel must pick 6002, 40 s ahead. Requests counts from the end of
// SetUp, which keeps the scene's own start-up fetch out of the numbers.
TEST_F(BettingPanelScreen, FetchesTheProgrammeWhenNothingIsCached) {
    RaceData::ClearCache();  // the race scene's programme forgotten
    JSONObject reply = JSONObject::object();
    reply["time"] = Now();
    reply["races"] = JSONObject::array();
    reply["races"].push_back(RaceJSON(6001, Now() - 30, 11));
    reply["races"].push_back(RaceJSON(6002, Now() + 40, 12));
    s->http->AddReply("getRaces.php", GameManagerScene::Reply(reply.dump()));
    BettingPanel::current->Init(nullptr);
    Frames(30);
    EXPECT_EQ(Requests("getRaces.php"), 1);
    ASSERT_TRUE(Shown("BettingUI/BettingPanel"));
    EXPECT_EQ(BettingPanel::current->raceData->raceID, 6002);

    // A programme with nothing to come leaves the panel shut after one fetch.
    BettingPanel::current->Close();
    // Race 6002 is still open for betting at this point, so it has to leave the cache or the panel
    // could open on it without fetching.
    RaceData::ClearCache();
    JSONObject late = JSONObject::object();
    late["time"] = Now();
    late["races"] = JSONObject::array();
    late["races"].push_back(RaceJSON(6003, Now() - 5, 13));
    s->http->AddReply("getRaces.php", GameManagerScene::Reply(late.dump()));
    BettingPanel::current->Init(RaceData::GetCached(6003));
    Frames(30);
    // The total of 2 means one more fetch over 30 frames: a programme without an open race does
    // not set off repeated requests.
    EXPECT_EQ(Requests("getRaces.php"), 2);
    EXPECT_FALSE(Shown("BettingUI/BettingPanel"));
}

TEST_F(BettingPanelScreen, SelectorsSetHintButtonAndOdds) {
    Open(AddRace(5002, 65));
    // Index 3 is box 4, the row whose odds are read below.
    const auto& entry = BettingPanel::current->raceData->barriers[3];
    struct Case {
        const char* selector;
        std::string odds;
    };
    // The order matters: Trifecta comes after Show, so the row must switch back from the show odds
    // to the win odds and not merely keep what it had.
    for (const Case& c : {Case{"Place", "Place: " + RaceUtils::FloatText(entry->odds2)},
                          Case{"Show", "Show: " + RaceUtils::FloatText(entry->odds3)},
                          Case{"Trifecta", "Win: " + RaceUtils::FloatText(entry->odds1)},
                          Case{"Win", "Win: " + RaceUtils::FloatText(entry->odds1)}}) {
        SelectType(c.selector);
        const auto* type = BettingPanelRules::Find(c.selector);
        EXPECT_EQ(BettingPanel::current->betTypeSelected, c.selector);
        EXPECT_EQ(Hint(), type->hint);
        EXPECT_EQ(BetButton(), "<b>" + std::string(type->button) + "</b>");
        EXPECT_EQ(Text(RowPath(4) + "/Odds"), c.odds);
    }
}

// Follows one bet through the whole chain: two groups, the stake panel, the request, the stored
// bet, the saved file and the panel's reset. The stake of 200 on 3-1 and 3-5 has to appear as 200
// in the request and as 400 in the totals.
TEST_F(BettingPanelScreen, ExactaFromTapToStoredBet) {
    Open(AddRace(123, 65));
    const int64_t raceID = BettingPanel::current->raceData->raceID;
    SelectType("Exacta");
    Tick({3});
    ClickBet();
    EXPECT_EQ(Hint(), "Select the hounds you think will come 2nd");
    EXPECT_EQ(BetButton(), "<b>BET</b>");
    EXPECT_FALSE(StakeOpen());
    // Ticks outlast NEXT, so this also unticks box 3 before ticking 1 and 5. Otherwise the second
    // group would be 1,3,5.
    Tick({1, 5});
    ClickBet();
    ASSERT_TRUE(StakeOpen());
    EXPECT_EQ(Text(std::string(kStake) + "HeaderBand/Heading"), "<b>123\nExacta\n3-1,5</b>");
    EXPECT_EQ(Text(std::string(kStake) + "Rank"),
              "Rank 5 can have a maximum of <sprite=0>10,000 in unclaimed Bet Slips");
    // Cash 45,000 (5 digits): smallest exotic stake 10; limit 10,000 over 2 combinations.
    EXPECT_EQ(StakeSlider()->MinValue(), 10.0f);
    EXPECT_EQ(StakeSlider()->MaxValue(), 5000.0f);
    EXPECT_EQ(StakeField()->GetText(), "10");
    EXPECT_EQ(Text(std::string(kStake) + "FieldRow/Total"), "<b><sprite=0>20</b>");

    // The slider writes the field, and the total follows at two combinations: 1234 * 2 = 2,468.
    StakeSlider()->SetValue(1234.0f);
    EXPECT_EQ(StakeField()->GetText(), "1234");
    EXPECT_EQ(Text(std::string(kStake) + "FieldRow/Total"), "<b><sprite=0>2,468</b>");
    StakeField()->SetText("200", true);
    EXPECT_EQ(Text(std::string(kStake) + "FieldRow/Total"), "<b><sprite=0>400</b>");

    s->http->AddReply("makeBet.php",
                      GameManagerScene::Reply(
                          R"({"success":"987","messages":[{"msg":"Bet placed!","head":"Bet"}]})"));
    Click(std::string(kStake) + "Confirm");
    // The stake panel closes on the click itself, before the reply is handled; no frame has run
    // yet, and the URL can already be read.
    EXPECT_FALSE(StakeOpen());
    const std::string url = s->LastUrl();
    EXPECT_NE(url.find("makeBet.php?r=" + std::to_string(raceID) + "&bt=5&s1=3&s2=1,5&a=200"),
              std::string::npos)
        << url;
    // The reply is taken in during these frames. Its success value, 987, becomes the key of the
    // stored bet, and the count is asserted first because at() throws on an absent key.
    Frames(3);
    ASSERT_EQ(s->player().bets.count(987), 1u);
    const BetData& bet = s->player().bets.at(987);
    EXPECT_EQ(bet.betType, BetData::kExacta);
    EXPECT_EQ(bet.betAmount, 200);
    EXPECT_EQ(bet.betTotalAmount, 400);
    ASSERT_EQ(bet.selections.size(), 2u);
    EXPECT_EQ(bet.selections[1].barriers, (std::vector<int32_t>{1, 5}));
    EXPECT_NE(bet.betInfo.find("$200 on 3-1,5\n"), std::string::npos) << bet.betInfo;
    // Saved with the player's file.
    Player reread(s->gm().Services().dataFolder);
    // A second Player with the same uid and data folder reads the file back, which shows that the
    // bet reached the disk and not just the player in memory.
    reread.uid = 77;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.bets.count(987), 1u);
    // Ready for the next bet; the server's confirmation flashes the bet slips.
    EXPECT_TRUE(BettingPanel::current->betSelections.empty());
    for (const auto& row : BettingPanel::current->Rows()) {
        EXPECT_FALSE(row.Get()->IsTicked());
    }
    EXPECT_EQ(Hint(), "Select the hounds you think will come 1st");
    EXPECT_EQ(Text(std::string(kPanel) + "ButtonBar/BetSlips/Label"), "<b>BET SLIPS(1)</b>");
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxBody(), "Bet placed!");
    Click(std::string(kBox) + "Buttons/Button1");
    // The highlight is timed in frames of 1/60 s: a third of a second after OK it must be more
    // than half opaque, and 60 frames later it must be hidden.
    Frames(20);
    EXPECT_TRUE(Shown(std::string(kPanel) + "ButtonBar/BetSlips/Highlight"));
    EXPECT_GT(BettingPanel::current->betSlipsHighlight.Get()->color.a, 0.5f);
    Frames(60);
    EXPECT_FALSE(Shown(std::string(kPanel) + "ButtonBar/BetSlips/Highlight"));
}

// A group that leaves no possible finishing order is taken back when its type would be complete.
// The three cases differ in what stays behind and in whether a message appears.
TEST_F(BettingPanelScreen, SelectionsWithoutCombinations) {
    Open(AddRace(5002, 65));
    BettingPanel& p = *BettingPanel::current;
    // A boxed exacta on one hound does nothing.
    SelectType("BoxedExacta");
    // One box gives 1 * 0 = 0 ordered pairs, so the group is removed and no group remains.
    Tick({4});
    ClickBet();
    EXPECT_FALSE(StakeOpen());
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(p.betSelections.empty());
    // An exacta of 3 then 3: the second group goes, silently.
    SelectType("Exacta");
    Tick({3});
    // The first click stores 3 as the winner. Its tick stays, so the second click offers 3 for
    // second place too, which one hound can't fill.
    ClickBet();
    ClickBet();
    EXPECT_FALSE(StakeOpen());
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(p.betSelections.size(), 1u);
    // A trifecta of 1, 2 then 1,2: the third group goes, with the message.
    SelectType("Trifecta");
    Tick({1});
    ClickBet();
    EXPECT_EQ(BetButton(), "<b>NEXT</b>");
    Tick({2});
    ClickBet();
    EXPECT_EQ(Hint(), "Select the hounds you think will come 3rd");
    EXPECT_EQ(BetButton(), "<b>BET</b>");
    // With 1 first and 2 second, either box in the third group repeats a hound, so the count is 0.
    // Two groups remaining also shows that the group left from the exacta went when the type
    // changed; otherwise there would be three.
    Tick({1, 2});
    ClickBet();
    Frames(2);
    EXPECT_FALSE(StakeOpen());
    EXPECT_EQ(p.betSelections.size(), 2u);
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxBody(),
              "The selections you have made are not possible. Please change your selection and "
              "resubmit.");
}

// The stake panel opens with the last group already stored, so cancelling has to take that one
// back and keep the earlier places.
TEST_F(BettingPanelScreen, CancellingTheStakeRemovesOnlyTheLastGroup) {
    Open(AddRace(5002, 65));
    BettingPanel& p = *BettingPanel::current;
    SelectType("Trifecta");
    Tick({1, 2});
    ClickBet();
    // The second click reuses the ticks, giving 1,2 for both places. With 3 in third that leaves
    // 1-2-3 and 2-1-3, hence the total of 2.
    ClickBet();
    Tick({3});
    ClickBet();
    ASSERT_TRUE(StakeOpen());
    EXPECT_EQ(p.totalSelection, 2);
    Click(std::string(kStake) + "Cancel");
    EXPECT_FALSE(StakeOpen());
    ASSERT_EQ(p.betSelections.size(), 2u);
    EXPECT_EQ(p.betSelections[1].barriers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(SoundEffectPlayer::current->Clip(), SoundEffectPlayer::kClose);
    // Another third group goes straight to the stake again.
    Tick({4});
    // One click is enough here because the first two groups are still stored; the selection string
    // shows them joined with the new third.
    ClickBet();
    EXPECT_TRUE(StakeOpen());
    EXPECT_EQ(p.selectionString, "1,2-1,2-4");
}

TEST_F(BettingPanelScreen, StakeLimitsAndRefusals) {
    Open(AddRace(5002, 65));
    BettingPanel& p = *BettingPanel::current;
    Player& player = s->player();

    // Outstanding slips use up the limit: the stake panel stays shut, OK opens the slips.
    BetData open;
    // The slip's total equals the rank 5 limit of 10,000, so nothing is left to bet.
    open.betTotalAmount = 10'000;
    player.bets[1] = open;
    Tick({2});
    ClickBet();
    Frames(2);
    EXPECT_FALSE(StakeOpen());
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxHeader(), "<b>Limit Reached</b>");
    EXPECT_EQ(BoxBody(), "You must claim your outstanding bet slips before placing more bets.");
    EXPECT_TRUE(p.betSelections.empty());
    Click(std::string(kBox) + "Buttons/Button1");
    EXPECT_TRUE(BettingSlips::current->Owner().ActiveSelf());
    // The slips screen is closed again before the test goes back to the betting panel.
    Click("BettingScreens/BettingSlips/Panel/CloseButton");

    // A typed stake over what is left to bet: the limit message, the stake panel stays.
    player.bets[1].betTotalAmount = 7'500;
    Frames(30);
    // Box 2 is still ticked from the refused attempt, so no new Tick is needed. The slip now
    // totals 7,500, which leaves 10,000 - 7,500 = 2,500 for the slider's upper end.
    ClickBet();
    ASSERT_TRUE(StakeOpen());
    EXPECT_EQ(StakeSlider()->MaxValue(), 2500.0f);
    // The cash of 45,000 would cover 3,000; it is the limit on outstanding bets that refuses it.
    StakeField()->SetText("3000", true);
    Click(std::string(kStake) + "Confirm");
    Frames(2);
    EXPECT_TRUE(StakeOpen());
    EXPECT_EQ(Requests("makeBet.php"), 0);
    EXPECT_EQ(BoxBody(),
              "You can only have <sprite=0>10,000 in outstanding bets.\n\nYou have <sprite=0>2,500 "
              "left to bet.");
    Click(std::string(kBox) + "Buttons/Button1");

    // Stakes that are not a whole amount of at least 1 never reach the server.
    for (double bad : {0.0, -5.0, 1e12, std::nan("")}) {
        EXPECT_FALSE(p.MakeBet(bad)) << bad;
    }
    // An empty field sends nothing.
    StakeField()->SetText("", true);
    Click(std::string(kStake) + "Confirm");
    EXPECT_TRUE(StakeOpen());
    EXPECT_EQ(Requests("makeBet.php"), 0);

    // Refused by the server: nothing stored, and the next bet starts from a clean slate.
    StakeField()->SetText("100", true);
    // The reply has no success id, and that is what makes it a refusal: the one bet left is the
    // slip put in above. The groups are cleared, but unlike after a placed bet the tick on box 2
    // stays.
    s->http->AddReply(
        "makeBet.php",
        GameManagerScene::Reply(R"({"messages":[{"msg":"Betting has closed for this race."}]})"));
    Click(std::string(kStake) + "Confirm");
    Frames(3);
    EXPECT_EQ(Requests("makeBet.php"), 1);
    EXPECT_EQ(player.bets.size(), 1u);
    EXPECT_TRUE(p.betSelections.empty());
    EXPECT_TRUE(p.Rows()[1].Get()->IsTicked());
}

// Betting closes on the panel's clock (6 s before the start), the open stake panel with it;
// NEXT RACE then opens the next open race with nothing of the old picks.
TEST_F(BettingPanelScreen, ClosesOnItsClockAndOffersTheNextRaceWithNothingPicked) {
    // The start is 20 s away and betting closes 6 s earlier, hence 14 s on the clock. The second
    // race is cached after the panel has opened, ready for NEXT RACE to find.
    Open(AddRace(5100, 20));
    AddRace(5101, 80);
    BettingPanel& p = *BettingPanel::current;
    const std::string clock = std::string(kPanel) + "BetClock";
    const std::string picks = std::string(kPanel) + "Picks";
    EXPECT_EQ(Text(clock), "Betting closes in 14s");
    EXPECT_EQ(p.BettingClosesAt(), p.raceData->raceTime - 6);

    // A trifecta under way shows the boxes of each place picked so far.
    SelectType("Trifecta");
    // The picks line stays hidden until a first group is stored; ticks alone do not bring it up.
    EXPECT_FALSE(Shown(picks));
    Tick({1, 2});
    ClickBet();
    EXPECT_EQ(Text(picks), "<b>1st:</b> 1,2");
    Tick({2, 3});
    ClickBet();
    EXPECT_EQ(Text(picks), "<b>1st:</b> 1,2     <b>2nd:</b> 2,3");
    Tick({7});
    ClickBet();
    ASSERT_TRUE(StakeOpen());
    EXPECT_EQ(Text(picks), "<b>1st:</b> 1,2     <b>2nd:</b> 2,3     <b>3rd:</b> 7");
    Click(std::string(kStake) + "Cancel");  // the third group goes, the first two stay
    EXPECT_EQ(Text(picks), "<b>1st:</b> 1,2     <b>2nd:</b> 2,3");
    // Box 7 is still ticked after the cancel, so one click stores the third group again and
    // reopens the stake panel, which must be open when betting closes.
    ClickBet();
    ASSERT_TRUE(StakeOpen());

    // The 14.5 s are only an upper bound, a little over the 14 s shown on opening; the loop stops
    // at the frame in which betting closes.
    ASSERT_TRUE(RunUntilClosed(p, 14.5));
    EXPECT_GE(Now(), p.BettingClosesAt());
    EXPECT_EQ(Text(clock), "Betting has closed for this race.");
    EXPECT_EQ(Hint(), "Tap NEXT RACE to bet on the next race.");
    EXPECT_EQ(BetButton(), "<b>NEXT RACE</b>");
    EXPECT_FALSE(StakeOpen());
    EXPECT_FALSE(Shown(picks));
    EXPECT_TRUE(p.betSelections.empty());
    // The panel itself refuses the stake once betting has closed, not just its buttons; the
    // request count below confirms that nothing was sent.
    EXPECT_FALSE(p.MakeBet(100));
    // The rows no longer take taps, nor do the selectors bring BET back.
    Click(RowPath(4));
    EXPECT_FALSE(p.Rows()[3].Get()->IsTicked());
    SelectType("Exacta");
    EXPECT_EQ(BetButton(), "<b>NEXT RACE</b>");
    EXPECT_EQ(Requests("makeBet.php"), 0);

    // The same button now acts as NEXT RACE, so this click moves to race 5101 instead of storing a
    // group.
    ClickBet();
    Frames(30);
    ASSERT_EQ(p.raceData->raceID, 5101);
    EXPECT_FALSE(p.bettingClosed);
    // The clock counts whole seconds from when it started, so it may still show the second
    // that the integer server clock has just left.
    const int64_t left = p.BettingClosesAt() - Now();
    EXPECT_THAT(Text(clock),
                ::testing::AnyOf("Betting closes in " + std::to_string(left) + "s",
                                 "Betting closes in " + std::to_string(left + 1) + "s"));
    // The label is NEXT, not BET, so a type with several groups is still selected on the new race
    // even though its picks are gone.
    EXPECT_EQ(BetButton(), "<b>NEXT</b>");
    EXPECT_EQ(Hint(), "Select the hounds you think will come 1st");
    EXPECT_TRUE(p.betSelections.empty());
    EXPECT_FALSE(Shown(picks));
    for (const auto& row : p.Rows()) {
        EXPECT_FALSE(row.Get()->IsTicked()) << row.Get()->box;
    }
    Tick({6});
    EXPECT_TRUE(p.Rows()[5].Get()->IsTicked());
}

// PLACE BET with a stake that cannot be placed says why under the field and sends nothing;
// the total shows what was typed.
TEST_F(BettingPanelScreen, OutOfRangeStakesSayWhy) {
    Open(AddRace(5003, 65));
    // Two boxes make 2 combinations, so the most that can be staked is 4,000 / 2 = 2,000. Cash
    // below the limit makes it the deciding bound, which is why the notes speak of money and not
    // of outstanding bets.
    s->player().cash = 4'000;  // under the rank's 10,000 limit
    SelectType("BoxedExacta");
    Tick({2, 5});
    ClickBet();
    ASSERT_TRUE(StakeOpen());
    const std::string note = std::string(kStake) + "Note";
    const std::string total = std::string(kStake) + "FieldRow/Total";
    EXPECT_EQ(Text(note), "");
    const struct {
        const char* typed;
        const char* note;
        const char* total;
    } cases[] = {
        {"0", "The stake must be at least <sprite=0>1.", "<b><sprite=0>0</b>"},
        {"", "Enter a stake to place the bet.", "<b><sprite=0>0</b>"},
        {"2001",
         "Not enough <sprite=0>: the most you can stake is <sprite=0>2,000 on each of the 2 "
         "combinations.",
         "<b><sprite=0>4,002</b>"},
        {"9999999999",
         "Not enough <sprite=0>: the most you can stake is <sprite=0>2,000 on each of the 2 "
         "combinations.",
         "<b><sprite=0>19,999,999,998</b>"},
    };
    // The total follows the typed digits even beyond what a stake may be: 9999999999 * 2 shows as
    // 19,999,999,998, which needs more than 32 bits. Confirm can still be clicked in each case,
    // but it sends nothing and opens no message box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        StakeField()->SetText(c.typed, true);
        EXPECT_EQ(Text(note), c.note);
        EXPECT_EQ(Text(total), c.total);
        Click(std::string(kStake) + "Confirm");
        Frames(2);
        EXPECT_TRUE(StakeOpen());
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(Requests("makeBet.php"), 0);
    }
    // Exactly the maximum is accepted: the note clears and the same button now sends one request.
    StakeField()->SetText("2000", true);
    EXPECT_EQ(Text(note), "");
    s->http->AddReply("makeBet.php", GameManagerScene::Reply(R"({"success":"55"})"));
    Click(std::string(kStake) + "Confirm");
    EXPECT_EQ(Requests("makeBet.php"), 1);
    EXPECT_FALSE(StakeOpen());
}

TEST_F(BettingPanelScreen, WrongGroupCountIsAnError) {
    Open(AddRace(5002, 65));
    BettingPanel& p = *BettingPanel::current;
    SelectType("Exacta");
    // An exacta needs two groups. The lone group is pushed straight into the panel because the BET
    // button would not reach the stake with one, and MakeBet must refuse it before any request
    // goes out.
    p.betSelections.emplace_back(p.raceData->raceID, p.raceData->shortRaceID,
                                 std::vector<int32_t>{1});
    EXPECT_FALSE(p.MakeBet(100));
    Frames(2);
    EXPECT_EQ(Requests("makeBet.php"), 0);
    EXPECT_EQ(BoxHeader(), "<b>Error</b>");
    EXPECT_EQ(BoxBody(),
              "Your bet contains too many selection groups.  If you can provide steps to recreate "
              "this bug please report to Quillon Software");
}

TEST_F(BettingPanelScreen, SmallCashStillGetsAWorkingSlider) {
    s->player().cash = 1'000;  // smallest exotic stake 10, but 336 combinations allow 2
    Open(AddRace(5002, 65));
    SelectType("Trifecta");
    // The three clicks below reuse these ticks for all three places: 8 * 7 * 6 = 336 combinations.
    // 1,000 / 336 rounds down to 2, below the usual smallest stake of 10, so the lower end drops
    // to 2 and both ends of the slider meet.
    Tick({1, 2, 3, 4, 5, 6, 7, 8});
    ClickBet();
    ClickBet();
    ClickBet();
    ASSERT_TRUE(StakeOpen());
    EXPECT_EQ(BettingPanel::current->totalSelection, 336);
    EXPECT_EQ(StakeSlider()->MinValue(), 2.0f);
    EXPECT_EQ(StakeSlider()->MaxValue(), 2.0f);
    EXPECT_EQ(StakeField()->GetText(), "2");
}

// Init takes a price, a title, a callback for the chosen count, a maximum and a flag that selects
// tokens (sprite 1) over cash (sprite 0). The callbacks write to chosen by reference, so it has to
// outlive their use.
TEST_F(BettingPanelScreen, AmountPicker) {
    Player& player = s->player();
    player.tokens = 25;
    int chosen = 0;
    AmountPanel& a = *AmountPanel::current;

    // Too little: the message and no picker.
    a.Init(
        30, "Buy Bones", [&](int n) { chosen = n; }, 0, true);
    Frames(2);
    EXPECT_FALSE(Shown("BettingUI/AmountPanel"));
    EXPECT_EQ(BoxBody(), "You do not have enough <sprite=1>");
    Click(std::string(kBox) + "Buttons/Button1");

    // Cash 45,000 at 2,000 each allows 22, capped at 5.
    a.Init(
        2'000, "Buy Treats", [&](int n) { chosen = n; }, 5, false);
    Frames(20);
    ASSERT_TRUE(Shown("BettingUI/AmountPanel"));
    EXPECT_EQ(Text(std::string(kAmount) + "HeaderBand/Title"), "<b>Buy Treats</b>");
    EXPECT_EQ(a.field.Get()->GetText(), "1");
    EXPECT_EQ(a.slider.Get()->MaxValue(), 5.0f);
    EXPECT_TRUE(Shown(std::string(kAmount) + "Slider"));
    EXPECT_EQ(Text(std::string(kAmount) + "FieldRow/Total"), "<b><sprite=0>2,000</b>");
    // The slider moves the count and the total shows count times price, 4 * 2,000. Confirm then
    // hands the callback the count of 4, not the 8,000.
    a.slider.Get()->SetValue(4.0f);
    EXPECT_EQ(Text(std::string(kAmount) + "FieldRow/Total"), "<b><sprite=0>8,000</b>");
    Click(std::string(kAmount) + "Confirm");
    EXPECT_EQ(chosen, 4);
    EXPECT_FALSE(Shown("BettingUI/AmountPanel"));

    // A single item (max 1) has no slider; a multiplier of 0 counts as 1.
    a.Init(
        0, "Buy Hat", [&](int n) { chosen = n; }, 1, true);
    Frames(20);
    EXPECT_FALSE(Shown(std::string(kAmount) + "Slider"));
    EXPECT_EQ(Text(std::string(kAmount) + "FieldRow/Total"), "<b><sprite=1>1</b>");
    a.field.Get()->SetText("", true);
    // Reset first because chosen still holds the 4 from the previous picker. With an empty field
    // Confirm must not call back, and the picker stays open so that Cancel can be clicked.
    chosen = 0;
    Click(std::string(kAmount) + "Confirm");
    EXPECT_EQ(chosen, 0);
    Click(std::string(kAmount) + "Cancel");
    EXPECT_FALSE(Shown("BettingUI/AmountPanel"));
    EXPECT_EQ(SoundEffectPlayer::current->Clip(), SoundEffectPlayer::kClose);
}

}  // namespace
}  // namespace mw::testing
