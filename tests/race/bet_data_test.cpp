/*
 * Checks how a bet is judged against a finished race, how its slip text is built and how it
 * survives JSON. The fixture generates one grade 5 race. Bets name it by ID, and HasResult and
 * CheckWinner take no race argument, so they depend on the record that generation placed in the
 * cache. Finish writes the finishing order straight into that shared record, which is how a bet
 * sees the result.
 */
#include "race/BetData.h"

#include <gtest/gtest.h>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class BetDataTest : public test::RaceFixture {
protected:
    std::shared_ptr<RaceData> race;

    void SetUp() override {
        RaceFixture::SetUp();
        race = std::make_shared<RaceData>();
        race->raceID = 4321;
        race->shortRaceID = 321;
        race->grade = 5;
        race->version = 1.6f;
        // Must come after the fields above: generation reads grade and version, and caches the
        // race under raceID. The names and odds expected in SlipText belong to this seed.
        race->GenerateRaceDetails(123456);
    }

    // Sets the cached race's finishing order to the given boxes.
    void Finish(std::vector<int32_t> boxes) {
        // WinningByType calls this once per case on the same race, so the previous order has to go
        // first.
        race->positions.clear();
        // Boxes count from 1 and barriers from 0, so box 5 is barriers[4].
        for (int32_t box : boxes)
            race->positions.push_back(race->barriers[box - 1]);
        // Marks the result as known. Setting it by hand replaces GenerateRaceWin, so the test
        // chooses the order itself.
        race->winProcessed = true;
    }

    // Makes one selection per group. Win, place, show and boxed bets use a single group; exacta
    // and trifecta use one group per finishing position, in order.
    BetData Bet(int32_t type, std::vector<std::vector<int32_t>> groups) {
        BetData bet;
        bet.betType = type;
        for (auto& g : groups)
            bet.selections.emplace_back(race->raceID, race->shortRaceID, std::move(g));
        return bet;
    }
};

TEST_F(BetDataTest, WinningByType) {
    struct Case {
        int32_t type;
        std::vector<std::vector<int32_t>> groups;
        std::vector<int32_t> result;
        bool wins;
    };
    // Place accepts a chosen box in the first two and show in the first three. For the exacta
    // {1,2},{2,3}, the result 2,3 wins because 2 is in the first group and 3 in the second, while
    // 3,2 loses because 3 is not in the first. Type 9 is no known bet type, so it loses even with
    // all eight boxes chosen.
    const std::vector<Case> cases = {
        {BetData::kWin, {{2, 5}}, {5, 1, 2}, true},
        {BetData::kWin, {{2, 5}}, {1, 5, 2}, false},
        {BetData::kPlace, {{2, 5}}, {1, 5, 3}, true},
        {BetData::kPlace, {{2, 5}}, {1, 3, 5}, false},
        {BetData::kShow, {{2, 5}}, {1, 3, 5}, true},
        {BetData::kShow, {{2, 5}}, {1, 3, 4}, false},
        {BetData::kBoxedExacta, {{3, 6, 7}}, {7, 3, 1}, true},
        {BetData::kBoxedExacta, {{3, 6, 7}}, {7, 1, 3}, false},
        {BetData::kBoxedTrifecta, {{1, 2, 3, 4}}, {4, 1, 3}, true},
        {BetData::kBoxedTrifecta, {{1, 2, 3, 4}}, {4, 1, 5}, false},
        {BetData::kExacta, {{1, 2}, {2, 3}}, {2, 3, 1}, true},
        {BetData::kExacta, {{1, 2}, {2, 3}}, {1, 2, 3}, true},
        {BetData::kExacta, {{1, 2}, {2, 3}}, {3, 2, 1}, false},
        {BetData::kTrifecta, {{1}, {2}, {3, 4}}, {1, 2, 4}, true},
        {BetData::kTrifecta, {{1}, {2}, {3, 4}}, {1, 4, 2}, false},
        {BetData::kTrifecta, {{1}, {2}}, {1, 2, 3}, false},  // a missing group cannot win
        {9, {{1, 2, 3, 4, 5, 6, 7, 8}}, {1, 2, 3}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<int32_t> order = c.result;
        // Completes the order with the unnamed boxes, so 5,1,2 becomes 5,1,2,3,4,6,7,8 and the
        // race has eight finishers.
        for (int32_t box = 1; box <= 8; ++box) {
            if (std::find(order.begin(), order.end(), box) == order.end())
                order.push_back(box);
        }
        Finish(order);
        BetData bet = Bet(c.type, c.groups);
        EXPECT_TRUE(bet.HasResult());
        EXPECT_EQ(bet.CheckWinner(), c.wins) << "case " << i;
    }
}

TEST_F(BetDataTest, NoResultYet) {
    // The race is generated and cached but Finish has not run, so the bet is undecided and counts
    // as not won.
    BetData bet = Bet(BetData::kWin, {{1}});
    EXPECT_FALSE(bet.HasResult());
    EXPECT_FALSE(bet.CheckWinner());
    BetData elsewhere;
    elsewhere.betType = BetData::kWin;
    // Race 1 was never generated, so there is no cached record to find.
    elsewhere.selections.emplace_back(1, 1, std::vector<int32_t>{1});
    EXPECT_FALSE(elsewhere.HasResult());
    EXPECT_FALSE(BetData().HasResult());
}

TEST_F(BetDataTest, SelectionTexts) {
    BetSelection all(1, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    // The short form writes a full set of eight boxes as F; the long form lists them.
    EXPECT_EQ(all.ConvertSelectionToString(true), "F");
    EXPECT_EQ(all.ConvertSelectionToString(false), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(BetSelection(1, 1, {}).ConvertSelectionToString(true), "");
    std::vector<BetSelection> groups = {{1, 1, {2}}, {1, 1, {5, 7}}, {1, 1, {1}}};
    // Commas join boxes within a group and dashes join the groups.
    EXPECT_EQ(BetSelection::ConvertSelectionsToString(groups, true), "2-5,7-1");
    EXPECT_EQ(BetSelection::ConvertSelectionsToString({}, true), "");
}

TEST_F(BetDataTest, SlipText) {
    BetData win = Bet(BetData::kPlace, {{2, 8}});
    win.betAmount = 500;
    win.betTotalAmount = 1000;
    win.CreateBetInfo(*race);
    EXPECT_EQ(win.betHeader, "Seaville Valley - Race #321");
    EXPECT_EQ(win.betRaceTime, race->raceTime);
    // A place bet quotes odds2: 3.5 and 2.1 are the second odds of boxes 2 and 8 for this seed.
    // The total is $500 on each of two boxes.
    EXPECT_EQ(win.betInfo,
              "PLACE\nRace #321\n2. Snoozey Lucy @ 3.5\n8. Nugget @ 2.1\nTOTAL STAKE: $1,000");

    BetData exacta = Bet(BetData::kBoxedTrifecta, {{1, 2, 3, 4, 5, 6, 7, 8}});
    exacta.betAmount = 25;
    exacta.betTotalAmount = 8400;
    exacta.CreateBetInfo(*race);
    // Eight boxes can fill three places in 8 x 7 x 6 = 336 orders, and 336 x $25 is $8,400. A
    // boxed bet shows stake and boxes instead of hounds with odds.
    EXPECT_EQ(exacta.betInfo, "BOXED TRIFECTA\nRace #321\n$25 on F\nTOTAL STAKE: $8,400");
    EXPECT_EQ(BetData::SelectorName(BetData::kBoxedExacta), "BoxedExacta");
    EXPECT_EQ(BetData::SelectorName(BetData::kShow), "Show");
    // An unknown type gives an empty name.
    EXPECT_EQ(BetData::SelectorName(0), "");
}

TEST_F(BetDataTest, JsonRoundTrip) {
    BetData bet = Bet(BetData::kExacta, {{1, 2}, {3}});
    bet.betID = 99887766554433LL;
    bet.betAmount = 10;
    bet.betTotalAmount = 20;
    bet.claimed = true;
    bet.betAmountWon = 345;
    bet.betHeader = "H";
    bet.betRaceTime = 1700000000;
    bet.betInfo = "I\nJ";
    JSONObject j = bet.ToJSON();
    // Compares the dumped text, so key names and key order are fixed too. The betID needs more
    // than 32 bits, which would expose a narrowing on the way.
    EXPECT_EQ(j.dump(), R"({"betID":99887766554433,"betType":5,"betAmount":10,"betTotalAmount":20,)"
                        R"("claimed":true,"winning":false,"betAmountWon":345,"betHeader":"H",)"
                        R"("betRaceTime":1700000000,"betInfo":"I\nJ","selections":[)"
                        R"({"raceID":4321,"shortRaceID":321,"barriers":[1,2]},)"
                        R"({"raceID":4321,"shortRaceID":321,"barriers":[3]}]})");
    BetData back = BetData::FromJSON(j);
    EXPECT_EQ(back.ToJSON(), j);
    // A selections value of the wrong type gives a bet without selections instead of an exception.
    j["selections"] = "broken";
    EXPECT_TRUE(BetData::FromJSON(j).selections.empty());
}

}  // namespace
}  // namespace mw
