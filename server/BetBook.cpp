/*
 * Checks a bet's selections, counts their combinations and works out the payout from the finishing
 * order. GroupsFor fixes how many groups a type takes, and the other steps test against it before
 * they index the groups. CheckSelection relies on Combinations for its last test. All of it is
 * computed from the arguments, with no stored state.
 */
#include "server/BetBook.h"

#include <algorithm>
#include <cmath>

#include "race/RaceData.h"
#include "race/RunnerRaceData.h"

namespace mw::server {

namespace {

bool Contains(const std::vector<int32_t>& group, int32_t box) {
    return std::find(group.begin(), group.end(), box) != group.end();
}

// Odds are shown with one decimal and dividends with two; paying on the shown figure keeps the
// payout what the player saw.
int64_t Pay(int64_t stake, float odds, int scale) {
    // Rounding comes before the whole-number division because a float such as 2.3 lies slightly
    // below its shown value: times 10 it must become 23, not 22. A stake of 15 then pays 15 * 23 /
    // 10 = 34, the half cut off. Odds that round to zero or less pay nothing.
    const int64_t scaled = std::llround(static_cast<double>(odds) * scale);
    return scaled > 0 ? stake * scaled / scale : 0;
}

}  // namespace

size_t BetBook::GroupsFor(int32_t type) {
    switch (type) {
        case kBetWin:
        case kBetPlace:
        case kBetShow:
        case kBetBoxedExacta:
        case kBetBoxedTrifecta:
            return 1;
        case kBetExacta:
            return 2;
        case kBetTrifecta:
            return 3;
        default:
            return 0;
    }
}

std::string BetBook::TypeName(int32_t type) {
    switch (type) {
        case kBetWin:
            return "Win";
        case kBetPlace:
            return "Place";
        case kBetShow:
            return "Show";
        case kBetBoxedExacta:
            return "Boxed Exacta";
        case kBetExacta:
            return "Exacta";
        case kBetBoxedTrifecta:
            return "Boxed Trifecta";
        case kBetTrifecta:
            return "Trifecta";
        default:
            return "";
    }
}

std::optional<std::string> BetBook::CheckSelection(
    int32_t type, const std::vector<std::vector<int32_t>>& groups) {
    const size_t wanted = GroupsFor(type);
    // Stops an unknown type here, before its empty name could reach the message below.
    if (wanted == 0) {
        return std::string("That type of bet is not known.");
    }
    if (groups.size() != wanted) {
        const std::string typeName = TypeName(type);
        const bool vowel = !typeName.empty() &&
                           std::string_view("AEIOU").find(typeName[0]) != std::string_view::npos;
        return (vowel ? "An " : "A ") + typeName + " bet takes " + std::to_string(wanted) +
               (wanted == 1 ? " group" : " groups") + " of hounds.";
    }
    // Duplicates are refused within a group only. The same hound may stand in two groups, since
    // Combinations leaves out the pairings that would use it twice.
    for (const auto& group : groups) {
        if (group.empty()) {
            return std::string("Every group of the bet needs at least one hound.");
        }
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i] < 1 || group[i] > 8) {
                return std::string("Boxes are numbered 1 to 8.");
            }
            // Searches only the entries before i; getting the end of that range back means no
            // match. In 3, 5, 3 the last entry finds the first one.
            if (std::find(group.begin(), group.begin() + static_cast<long>(i), group[i]) !=
                group.begin() + static_cast<long>(i)) {
                return std::string("A hound appears twice in one group of the bet.");
            }
        }
    }
    // Catches groups that are valid one by one but make no bet together, such as a boxed exacta on
    // one hound or an exacta with only box 4 in both groups.
    if (Combinations(type, groups) <= 0) {
        return std::string(
            "The selections you have made are not possible. Please change your selection and "
            "resubmit.");
    }
    return std::nullopt;
}

int64_t BetBook::Combinations(int32_t type, const std::vector<std::vector<int32_t>>& groups) {
    // An unknown type with no groups passes the size comparison as 0 against 0, so the empty test
    // is what protects groups[0].
    if (groups.size() != GroupsFor(type) || groups.empty()) {
        return 0;
    }
    const int64_t n = static_cast<int64_t>(groups[0].size());
    switch (type) {
        case kBetWin:
        case kBetPlace:
        case kBetShow:
            return n;
        case kBetBoxedExacta:
            // Counts ordered pairs, as either order can win: three hounds make 3 * 2 = 6. One
            // hound makes 0.
            return n * (n - 1);
        case kBetBoxedTrifecta:
            // Ordered triples: four hounds make 4 * 3 * 2 = 24, while one or two make 0 because a
            // factor is zero.
            return n * (n - 1) * (n - 2);
        case kBetExacta: {
            int64_t count = 0;
            for (int32_t a : groups[0]) {
                for (int32_t b : groups[1]) {
                    // Adds 1 for each pair of different boxes. Boxes 1, 2 over 2, 3 give 1-2, 1-3
                    // and 2-3, so 3.
                    count += a != b;
                }
            }
            return count;
        }
        case kBetTrifecta: {
            int64_t count = 0;
            for (int32_t a : groups[0]) {
                for (int32_t b : groups[1]) {
                    for (int32_t c : groups[2]) {
                        count += a != b && a != c && b != c;
                    }
                }
            }
            return count;
        }
        default:
            return 0;
    }
}

int64_t BetBook::Payout(const BetRecord& bet, const RaceData& race) {
    // Three finishers are required even for a Win bet, because the first three are read below for
    // every type. The group count must fit as well, since exacta and trifecta index the second and
    // third groups.
    if (race.positions.size() < 3 || bet.groups.size() != GroupsFor(bet.type)) {
        return 0;
    }
    const int32_t first = race.positions[0]->barrier;
    const int32_t second = race.positions[1]->barrier;
    const int32_t third = race.positions[2]->barrier;
    const auto& group = bet.groups[0];
    int64_t paid = 0;
    switch (bet.type) {
        case kBetWin:
        case kBetPlace:
        case kBetShow: {
            // Each paying place is checked on its own, so one bet can collect several times. A
            // Place bet of 10 on boxes 2 and 5, which finish first and second at place odds 1.5
            // and 2.2, pays 15 + 22 = 37.
            const size_t places = bet.type == kBetWin ? 1 : bet.type == kBetPlace ? 2 : 3;
            for (size_t p = 0; p < places; ++p) {
                const RunnerRaceData& runner = *race.positions[p];
                if (!Contains(group, runner.barrier)) {
                    continue;
                }
                const float odds = bet.type == kBetWin     ? runner.odds1
                                   : bet.type == kBetPlace ? runner.odds2
                                                           : runner.odds3;
                paid += Pay(bet.amount, odds, 10);
            }
            return paid;
        }
        case kBetBoxedExacta:
            // The order within the group does not matter, so holding both boxes is enough. The
            // dividend has two decimals, hence the scale of 100: a stake of 10 at 4.57 pays 10 *
            // 457 / 100 = 45.
            return Contains(group, first) && Contains(group, second)
                       ? Pay(bet.amount, race.quin, 100)
                       : 0;
        case kBetExacta:
            // Here the order counts: the winner must be in the first group and the runner-up in
            // the second. The dividend is the same one the boxed bet uses.
            return Contains(bet.groups[0], first) && Contains(bet.groups[1], second)
                       ? Pay(bet.amount, race.quin, 100)
                       : 0;
        case kBetBoxedTrifecta:
            return Contains(group, first) && Contains(group, second) && Contains(group, third)
                       ? Pay(bet.amount, race.tri, 100)
                       : 0;
        case kBetTrifecta:
            // Each group answers for one finishing place, so the right three boxes in the wrong
            // groups pay nothing.
            return Contains(bet.groups[0], first) && Contains(bet.groups[1], second) &&
                           Contains(bet.groups[2], third)
                       ? Pay(bet.amount, race.tri, 100)
                       : 0;
        default:
            return 0;
    }
}

}  // namespace mw::server
