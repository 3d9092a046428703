#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/BetSelection.h"

namespace mw {

class RunnerRaceData;

// The betting panel's rules that do not need a screen: the bet-type selectors with their hint
// and button texts, how many groups a type takes, the number of combinations, the stake range
// and the text of the bet request.
class BettingPanelRules {
public:
    struct BetType {
        int32_t code;
        std::string_view selector;  // the selector's object name and betTypeSelected
        std::string_view label;     // what the selector shows
        std::string_view hint;
        std::string_view button;
    };

    static constexpr std::string_view kSecondHint = "Select the hounds you think will come 2nd";
    static constexpr std::string_view kThirdHint = "Select the hounds you think will come 3rd";
    static constexpr std::string_view kNotPossible =
        "The selections you have made are not possible. Please change your selection and "
        "resubmit.";
    static constexpr std::string_view kTooManyGroups =
        "Your bet contains too many selection groups.  If you can provide steps to recreate this "
        "bug please report to Quillon Software";
    static constexpr std::string_view kClaimFirst =
        "You must claim your outstanding bet slips before placing more bets.";

    // The seven selectors in the order they are shown.
    static const std::array<BetType, 7>& Types();
    // The selector's type, or null for an unknown name.
    static const BetType* Find(std::string_view selector);
    // 0 for an unknown name.
    static int32_t TypeCode(std::string_view selector);
    // Groups a complete bet of the type holds: 3 trifecta, 2 exacta, 1 otherwise.
    static size_t GroupsNeeded(int32_t code);
    // Combinations of the groups for the type: pairs or triples of different boxes, the boxed
    // permutations, or the boxes of a simple bet. 0 when none is possible.
    static int64_t Combinations(int32_t code, const std::vector<BetSelection>& groups);
    // Boxed types need this many boxes in their group before anything happens (1 otherwise).
    static size_t BoxesNeeded(int32_t code);

    // 10 to the power max(1, digits of cash - 3) for win, place and show, - 4 for the others.
    static int64_t SmallestStake(int32_t code, int64_t cash);
    // floor(min(cash, bets remaining) / combinations).
    static int64_t LargestStake(int64_t cash, int64_t betsRemaining, int64_t combinations);

    // What stands in the way of a typed stake per combination, in the order the player meets it.
    enum class StakeCheck { Ok, Empty, Zero, OverCash, OverLimit, OverMaximum };
    static StakeCheck CheckStake(std::optional<int64_t> stake, int64_t combinations, int64_t cash,
                                 int64_t betsRemaining);
    // The stake panel's line saying why (empty for Ok).
    static std::string StakeNote(StakeCheck check, int64_t combinations, int64_t cash,
                                 int64_t betsRemaining);

    // "makeBet.php?r=123456&bt=5&s1=3&s2=1,5&a=200": groups always as their boxes.
    static std::string BetRequest(int64_t raceID, int32_t code,
                                  const std::vector<BetSelection>& groups, int64_t amount);
    // "Place: 2.1", "Show: 1.4" or "Win: 3.8" for a row under the selected type.
    static std::string OddsText(std::string_view selector, const RunnerRaceData& runner);
    // "Rank 4 can have a maximum of <sprite=0>25,000 in unclaimed Bet Slips".
    static std::string RankLine(int32_t rank, int64_t rankBetLimit);
    // "You can only have <sprite=0>... in outstanding bets.\n\nYou have <sprite=0>... left to bet."
    static std::string LimitMessage(int64_t rankBetLimit, int64_t betsRemaining);
};

}  // namespace mw
