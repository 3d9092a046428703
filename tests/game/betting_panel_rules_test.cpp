/*
 * Checks the rules behind the betting screens as plain function calls, with no scene, engine or
 * server running. Cases sit mostly in small tables that a loop feeds to one static function,
 * comparing the result with a worked-out value. Selections go in as ordered groups of box numbers:
 * the request builder writes them into a URL, and the combination counter turns them into the
 * number by which a stake range is divided. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betting/BetAmountPanel.h"
#include "betting/BettingPanelRules.h"
#include "race/BetData.h"
#include "race/RunnerRaceData.h"

namespace mw {
namespace {

// Group order carries meaning: the first inner vector becomes s1 (first place in an exacta), the
// next s2. The argument is taken by value so that the inner vectors can be moved out. The race id
// matches the one passed to BetRequest.
std::vector<BetSelection> Groups(std::vector<std::vector<int32_t>> boxes) {
    std::vector<BetSelection> out;
    for (auto& b : boxes) {
        out.emplace_back(123456, 456, std::move(b));
    }
    return out;
}

// Each group becomes one s parameter with its boxes joined by commas. The amount is the stake on
// one combination, not the total: 3 over 1,5 at 200 sends a=200, although its two combinations
// cost 400.
TEST(BettingPanelRules, BetRequestForEveryType) {
    struct Case {
        int32_t code;
        std::vector<std::vector<int32_t>> groups;
        int64_t amount;
        std::string url;
    };
    const std::vector<Case> cases = {
        {BetData::kExacta, {{3}, {1, 5}}, 200, "makeBet.php?r=123456&bt=5&s1=3&s2=1,5&a=200"},
        {BetData::kWin, {{2, 5}}, 100, "makeBet.php?r=123456&bt=1&s1=2,5&a=100"},
        {BetData::kPlace, {{7}}, 50, "makeBet.php?r=123456&bt=2&s1=7&a=50"},
        {BetData::kShow, {{1, 2, 3}}, 10, "makeBet.php?r=123456&bt=3&s1=1,2,3&a=10"},
        {BetData::kBoxedExacta, {{4, 6}}, 20, "makeBet.php?r=123456&bt=4&s1=4,6&a=20"},
        {BetData::kBoxedTrifecta, {{1, 2, 3, 4}}, 30, "makeBet.php?r=123456&bt=6&s1=1,2,3,4&a=30"},
        {BetData::kTrifecta,
         {{1, 2}, {1, 2}, {3}},
         40,
         "makeBet.php?r=123456&bt=7&s1=1,2&s2=1,2&s3=3&a=40"},
        // The whole field goes to the server as its eight boxes, never as "F".
        {BetData::kWin,
         {{1, 2, 3, 4, 5, 6, 7, 8}},
         10,
         "makeBet.php?r=123456&bt=1&s1=1,2,3,4,5,6,7,8&a=10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BettingPanelRules::BetRequest(123456, c.code, Groups(c.groups), c.amount), c.url);
    }
}

// Win, place and show count one per box. Boxed bets count ordered picks: 3 boxes give 3*2 = 6
// exactas, 4 give 4*3*2 = 24 trifectas. With separate groups, a hound can't fill two places: {1,2}
// over {2,3} is 4 pairs less 2-2, so 3. Code 0 is no bet type and counts 0.
TEST(BettingPanelRules, Combinations) {
    struct Case {
        int32_t code;
        std::vector<std::vector<int32_t>> groups;
        int64_t count;
    };
    const std::vector<Case> cases = {
        {BetData::kWin, {{2, 5}}, 2},
        {BetData::kShow, {{1, 2, 3, 4, 5, 6, 7, 8}}, 8},
        {BetData::kBoxedExacta, {{1}}, 0},
        {BetData::kBoxedExacta, {{1, 2, 3}}, 6},
        {BetData::kBoxedTrifecta, {{1, 2}}, 0},
        {BetData::kBoxedTrifecta, {{1, 2, 3, 4}}, 24},
        {BetData::kExacta, {{3}, {3}}, 0},
        {BetData::kExacta, {{3}, {1, 5}}, 2},
        {BetData::kExacta, {{1, 2}, {2, 3}}, 3},
        {BetData::kTrifecta, {{1}, {2}, {1, 2}}, 0},
        {BetData::kTrifecta, {{1, 2}, {1, 2}, {3}}, 2},
        {BetData::kTrifecta,
         {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
         336},
        {0, {{1}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BettingPanelRules::Combinations(c.code, Groups(c.groups)), c.count)
            << "type " << c.code << " groups " << c.groups.size();
    }
}

// The smallest stake grows with the digits of the cash: 45,000 gives 100 for a win bet and a tenth
// of that for an exacta. It does not drop below 10, even with no cash.
TEST(BettingPanelRules, StakeRange) {
    struct Smallest {
        int32_t code;
        int64_t cash;
        int64_t stake;
    };
    for (const Smallest& c : std::vector<Smallest>{
             {BetData::kWin, 45'000, 100},
             {BetData::kExacta, 45'000, 10},
             {BetData::kPlace, 2'500'000, 10'000},
             {BetData::kBoxedTrifecta, 2'500'000, 1'000},
             {BetData::kShow, 999, 10},
             {BetData::kTrifecta, 0, 10},
         }) {
        EXPECT_EQ(BettingPanelRules::SmallestStake(c.code, c.cash), c.stake)
            << "type " << c.code << " cash " << c.cash;
    }
    // floor(min(cash, bets remaining) / combinations)
    EXPECT_EQ(BettingPanelRules::LargestStake(45'000, 10'000, 3), 3'333);
    // Here the cash is the tighter bound: 900 / 2 = 450.
    EXPECT_EQ(BettingPanelRules::LargestStake(900, 10'000, 2), 450);
    EXPECT_EQ(BettingPanelRules::LargestStake(45'000, 0, 1), 0);
    EXPECT_EQ(BettingPanelRules::LargestStake(45'000, 5, 6), 0);
    // With the limit already overrun the result stays negative instead of being clamped to 0. Only
    // the sign is checked, so the rounding of -500 / 3 is left open.
    EXPECT_LT(BettingPanelRules::LargestStake(45'000, -500, 3), 0);
}

// The order of the type table is part of the check, since rows are compared by index. Place and
// Show display their own odds; the other types fall back to the win odds.
TEST(BettingPanelRules, TypesTextsAndOdds) {
    struct Case {
        const char* selector;
        int32_t code;
        const char* hint;
        const char* button;
        const char* odds;
    };
    RunnerRaceData runner;
    runner.odds1 = 3.8f;
    runner.odds2 = 2.1f;
    runner.odds3 = 1.4f;
    const std::vector<Case> cases = {
        {"Win", 1, "Select the hounds you wish to bet on coming 1st", "BET", "Win: 3.8"},
        {"Place", 2, "Select the hounds you wish to bet on coming 1st or 2nd", "BET", "Place: 2.1"},
        {"Show", 3, "Select the hounds you wish to bet on coming 1st, 2nd or 3rd", "BET",
         "Show: 1.4"},
        {"BoxedExacta", 4, "Select the hounds you think will come 1st and 2nd in any order", "BET",
         "Win: 3.8"},
        {"Exacta", 5, "Select the hounds you think will come 1st", "NEXT", "Win: 3.8"},
        {"BoxedTrifecta", 6, "Select the hounds you think will come 1st, 2nd and 3rd in any order",
         "BET", "Win: 3.8"},
        {"Trifecta", 7, "Select the hounds you think will come 1st", "NEXT", "Win: 3.8"},
    };
    // This has to be fatal: a shorter type table would be indexed past its end in the loop.
    ASSERT_EQ(BettingPanelRules::Types().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto& t = BettingPanelRules::Types()[i];
        EXPECT_EQ(t.selector, c.selector);
        EXPECT_EQ(BettingPanelRules::TypeCode(c.selector), c.code);
        EXPECT_EQ(t.hint, c.hint);
        EXPECT_EQ(t.button, c.button);
        EXPECT_EQ(BettingPanelRules::OddsText(c.selector, runner), c.odds);
        EXPECT_EQ(BettingPanelRules::GroupsNeeded(c.code), c.code == 7   ? 3u
                                                           : c.code == 5 ? 2u
                                                                         : 1u);
    }
    // An unknown selector yields 0, the code for which Combinations counts nothing.
    EXPECT_EQ(BettingPanelRules::TypeCode("Quinella"), 0);
}

TEST(BettingPanelRules, LimitTexts) {
    EXPECT_EQ(BettingPanelRules::RankLine(7, 500'000),
              "Rank 7 can have a maximum of <sprite=0>500,000 in unclaimed Bet Slips");
    EXPECT_EQ(BettingPanelRules::LimitMessage(10'000, 2'500),
              "You can only have <sprite=0>10,000 in outstanding bets.\n\nYou have "
              "<sprite=0>2,500 left to bet.");
}

// The stake must fit a positive int32: 2147483647 is the largest accepted, and one more gives no
// value instead of wrapping to a negative number.
TEST(BettingPanelRules, TypedStake) {
    struct Case {
        const char* text;
        std::optional<int32_t> amount;
    };
    for (const Case& c : std::vector<Case>{{"200", 200},
                                           {"", std::nullopt},
                                           {"0", std::nullopt},
                                           {"-5", std::nullopt},
                                           {"2147483647", 2147483647},
                                           {"2147483648", std::nullopt},
                                           {"99999999999", std::nullopt}}) {
        EXPECT_EQ(BetAmountPanel::ReadAmount(c.text), c.amount) << c.text;
    }
    EXPECT_EQ(BetAmountPanel::DigitsOnly("-1,2a3"), "123");
}

}  // namespace
}  // namespace mw
