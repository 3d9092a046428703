/*
 * Turns a bet type and the picked boxes into what the betting screens need before a request goes
 * out: texts, combination counts, stake limits and the request string. Nothing here changes state;
 * the type table ties each selector name to a code, and the code drives the switches for groups,
 * boxes and combinations. The combination count then feeds the stake functions, where a stake is
 * per combination, so cash and bet limit are divided by it. CheckStake decides and StakeNote words
 * the decision, so both must be given the same numbers.
 */
#include "betting/BettingPanelRules.h"

#include <algorithm>
#include <limits>

#include "race/BetData.h"
#include "race/RaceUtils.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

constexpr std::string_view kFirstHint = "Select the hounds you think will come 1st";

// A group that is not picked yet reads as an empty list, so Combinations gives 0 for an unfinished
// exacta or trifecta instead of indexing past the end. The empty vector is static because a
// reference to it is returned.
const std::vector<int32_t>& Boxes(const std::vector<BetSelection>& groups, size_t g) {
    static const std::vector<int32_t> none;
    return g < groups.size() ? groups[g].barriers : none;
}

}  // namespace

const std::array<BettingPanelRules::BetType, 7>& BettingPanelRules::Types() {
    // The views point at string literals and stay valid for the whole run. Exacta and trifecta
    // begin with NEXT because their boxes are collected one group per finishing place.
    static const std::array<BetType, 7> types{{
        {BetData::kWin, "Win", "Win", "Select the hounds you wish to bet on coming 1st", "BET"},
        {BetData::kPlace, "Place", "Place",
         "Select the hounds you wish to bet on coming 1st or 2nd", "BET"},
        {BetData::kShow, "Show", "Show",
         "Select the hounds you wish to bet on coming 1st, 2nd or 3rd", "BET"},
        {BetData::kBoxedExacta, "BoxedExacta", "Boxed Exacta",
         "Select the hounds you think will come 1st and 2nd in any order", "BET"},
        {BetData::kExacta, "Exacta", "Exacta", kFirstHint, "NEXT"},
        {BetData::kBoxedTrifecta, "BoxedTrifecta", "Boxed Trifecta",
         "Select the hounds you think will come 1st, 2nd and 3rd in any order", "BET"},
        {BetData::kTrifecta, "Trifecta", "Trifecta", kFirstHint, "NEXT"},
    }};
    return types;
}

const BettingPanelRules::BetType* BettingPanelRules::Find(std::string_view selector) {
    for (const BetType& t : Types()) {
        // The match is exact: "BoxedExacta" is found, the label "Boxed Exacta" is not.
        if (t.selector == selector) {
            return &t;
        }
    }
    return nullptr;
}

int32_t BettingPanelRules::TypeCode(std::string_view selector) {
    const BetType* t = Find(selector);
    return t ? t->code : 0;
}

size_t BettingPanelRules::GroupsNeeded(int32_t code) {
    switch (code) {
        case BetData::kTrifecta:
            return 3;
        case BetData::kExacta:
            return 2;
        default:
            return 1;
    }
}

size_t BettingPanelRules::BoxesNeeded(int32_t code) {
    switch (code) {
        case BetData::kBoxedExacta:
            return 2;
        case BetData::kBoxedTrifecta:
            return 3;
        default:
            return 1;
    }
}

int64_t BettingPanelRules::Combinations(int32_t code, const std::vector<BetSelection>& groups) {
    const auto& first = Boxes(groups, 0);
    const auto n = static_cast<int64_t>(first.size());
    int64_t count = 0;
    switch (code) {
        case BetData::kExacta:
            for (int32_t a : first) {
                for (int32_t b : Boxes(groups, 1)) {
                    // Order matters between the groups and a hound cannot fill two places: {1,2}
                    // then {2,3} gives 1-2, 1-3 and 2-3, so 3, with 2-2 left out.
                    count += a != b ? 1 : 0;
                }
            }
            return count;
        case BetData::kTrifecta:
            for (int32_t a : first) {
                for (int32_t b : Boxes(groups, 1)) {
                    if (a == b) {
                        continue;
                    }
                    for (int32_t c : Boxes(groups, 2)) {
                        // The third box must differ from both earlier ones: {1}, {1,2}, {1,2,3}
                        // leaves only 1-2-3, so the count is 1.
                        count += c != a && c != b ? 1 : 0;
                    }
                }
            }
            return count;
        case BetData::kBoxedExacta:
            // A boxed bet pays for every finishing order of its boxes: 3 boxes make 3 * 2 = 6
            // exactas, and 4 boxes make 4 * 3 * 2 = 24 trifectas. This relies on the group holding
            // no box twice.
            return n < 2 ? 0 : n * (n - 1);
        case BetData::kBoxedTrifecta:
            return n < 3 ? 0 : n * (n - 1) * (n - 2);
        case BetData::kWin:
        case BetData::kPlace:
        case BetData::kShow:
            return n;
        default:
            return 0;
    }
}

int64_t BettingPanelRules::SmallestStake(int32_t code, int64_t cash) {
    // The stake follows the size of the cash: 25000 has 5 digits, so a win bet gets 10^2 = 100 and
    // an exacta 10^1 = 10. The power never drops below 1, so the result is at least 10.
    const auto digits = static_cast<int64_t>(std::to_string(cash).size());
    const bool simple = code == BetData::kWin || code == BetData::kPlace || code == BetData::kShow;
    const int64_t power = std::max<int64_t>(1, digits - (simple ? 3 : 4));
    int64_t stake = 1;
    for (int64_t i = 0; i < power; ++i) {
        stake *= 10;
    }
    return stake;
}

int64_t BettingPanelRules::LargestStake(int64_t cash, int64_t betsRemaining, int64_t combinations) {
    // Must come before the divisions below, which would otherwise divide by zero.
    if (combinations <= 0) {
        return 0;
    }
    // A budget of 1000 over 6 combinations gives 166. A budget of -5 over 3 gives -(7 / 3) = -2,
    // where plain integer division would round towards zero to -1.
    const int64_t budget = std::min(cash, betsRemaining);
    // Floor, also for a negative budget (more outstanding than the limit).
    return budget >= 0 ? budget / combinations : -((-budget + combinations - 1) / combinations);
}

BettingPanelRules::StakeCheck BettingPanelRules::CheckStake(std::optional<int64_t> stake,
                                                            int64_t combinations, int64_t cash,
                                                            int64_t betsRemaining) {
    if (!stake) {
        return StakeCheck::Empty;
    }
    if (*stake <= 0) {
        return StakeCheck::Zero;
    }
    // With no possible combination the stake is checked as if there were one, which keeps the
    // division defined.
    const int64_t m = std::max<int64_t>(1, combinations);
    // As the server counts: no more per combination than the budget shared out, the budget
    // being the tighter of the cash and what the bet limit leaves.
    if (*stake > std::min(cash, betsRemaining) / m) {
        // The tighter bound names the reason; when cash and limit are equal, it is reported as a
        // lack of cash.
        return betsRemaining < cash ? StakeCheck::OverLimit : StakeCheck::OverCash;
    }
    // Reached only by a stake the budget could cover, so the budget messages take precedence over
    // this one.
    if (*stake > std::numeric_limits<int32_t>::max()) {
        return StakeCheck::OverMaximum;
    }
    return StakeCheck::Ok;
}

std::string BettingPanelRules::StakeNote(StakeCheck check, int64_t combinations, int64_t cash,
                                         int64_t betsRemaining) {
    const int64_t m = std::max<int64_t>(1, combinations);
    const std::string each = m > 1 ? " on each of the " + std::to_string(m) + " combinations" : "";
    // The same division as in CheckStake, so the amount named is one that passes the budget test:
    // 1000 over 6 combinations reads 166 on each. A negative budget is shown as 0.
    auto most = [&](int64_t budget) {
        return "<sprite=0>" + RaceUtils::NiceNumber(std::max<int64_t>(0, budget / m)) + each;
    };
    switch (check) {
        case StakeCheck::Ok:
            return "";
        case StakeCheck::Empty:
            return "Enter a stake to place the bet.";
        case StakeCheck::Zero:
            return "The stake must be at least <sprite=0>1.";
        case StakeCheck::OverCash:
            return "Not enough <sprite=0>: the most you can stake is " + most(cash) + ".";
        case StakeCheck::OverLimit:
            return "Over your bet limit: the most you can stake is " + most(betsRemaining) + ".";
        case StakeCheck::OverMaximum:
            return "The most one stake can be is <sprite=0>" +
                   RaceUtils::NiceNumber(std::numeric_limits<int32_t>::max()) + ".";
    }
    return "";
}

std::string BettingPanelRules::BetRequest(int64_t raceID, int32_t code,
                                          const std::vector<BetSelection>& groups, int64_t amount) {
    std::string url = "makeBet.php?r=" + std::to_string(raceID) + "&bt=" + std::to_string(code);
    // The request has room for s1 to s3 only; further groups are left out.
    for (size_t g = 0; g < groups.size() && g < 3; ++g) {
        url += "&s" + std::to_string(g + 1) + "=" + groups[g].ConvertSelectionToString(false);
    }
    return url + "&a=" + std::to_string(amount);
}

std::string BettingPanelRules::OddsText(std::string_view selector, const RunnerRaceData& runner) {
    if (selector == "Place") {
        return "Place: " + RaceUtils::FloatText(runner.odds2);
    }
    if (selector == "Show") {
        return "Show: " + RaceUtils::FloatText(runner.odds3);
    }
    // Exacta, trifecta and their boxed forms fall through to the win odds, as does an unknown
    // selector.
    return "Win: " + RaceUtils::FloatText(runner.odds1);
}

std::string BettingPanelRules::RankLine(int32_t rank, int64_t rankBetLimit) {
    return "Rank " + std::to_string(rank) + " can have a maximum of <sprite=0>" +
           RaceUtils::NiceNumber(rankBetLimit) + " in unclaimed Bet Slips";
}

std::string BettingPanelRules::LimitMessage(int64_t rankBetLimit, int64_t betsRemaining) {
    return "You can only have <sprite=0>" + RaceUtils::NiceNumber(rankBetLimit) +
           " in outstanding bets.\n\nYou have <sprite=0>" + RaceUtils::NiceNumber(betsRemaining) +
           " left to bet.";
}

}  // namespace mw
