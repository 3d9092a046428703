/*
 * Holds one bet from slip to result: it writes the slip text, judges the bet against the finishing
 * order and converts it to and from JSON. The slip is built from a race passed in, while HasResult
 * and CheckWinner look the race up in the RaceData cache by the first selection's raceID. That
 * first group therefore decides the race for the whole bet. CheckWinner returns its verdict and
 * leaves winning, claimed and betAmountWon untouched.
 */
#include "race/BetData.h"

#include <algorithm>
#include <cctype>

#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

// Box 0 stands for a place with no finisher, so it never counts as a match.
bool Contains(const std::vector<int32_t>& boxes, int32_t box) {
    return box > 0 && std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

}  // namespace

std::string BetData::OutputBetType() const {
    switch (betType) {
        case kWin:
            return "Win";
        case kPlace:
            return "Place";
        case kShow:
            return "Show";
        case kBoxedExacta:
            return "Boxed Exacta";
        case kExacta:
            return "Exacta";
        case kBoxedTrifecta:
            return "Boxed Trifecta";
        case kTrifecta:
            return "Trifecta";
        default:
            return "";
    }
}

std::string BetData::SelectorName(int32_t type) {
    switch (type) {
        case kBoxedExacta:
            return "BoxedExacta";
        case kBoxedTrifecta:
            return "BoxedTrifecta";
        // Without a space to remove, the other types share their display name, and unknown codes
        // come back empty.
        default: {
            BetData probe;
            probe.betType = type;
            return probe.OutputBetType();
        }
    }
}

// betType, betAmount, betTotalAmount and selections must be filled in before this call, as the
// slip text is made from them.
void BetData::CreateBetInfo(const RaceData& race) {
    betHeader = race.location + " - Race #" + std::to_string(race.shortRaceID);
    betRaceTime = race.raceTime;
    std::string name = OutputBetType();
    // toupper is undefined for negative values, so the characters go through unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const int32_t raceNumber = selections.empty() ? race.shortRaceID : selections[0].shortRaceID;
    betInfo = name + "\nRace #" + std::to_string(raceNumber) + "\n";
    if (betType == kWin || betType == kPlace || betType == kShow) {
        if (!selections.empty()) {
            for (int32_t box : selections[0].barriers) {
                // Box n is held at index n - 1, so the range is checked before the lookup, and the
                // slot itself may be null.
                if (box < 1 || box > 8 || !race.barriers[static_cast<size_t>(box - 1)])
                    continue;  // no runner in that box: nothing to print
                const RunnerRaceData& entry = *race.barriers[static_cast<size_t>(box - 1)];
                const float odds = betType == kWin     ? entry.odds1
                                   : betType == kPlace ? entry.odds2
                                                       : entry.odds3;
                // An entry without runnerData still gets its line, with an empty name.
                const std::string hound = entry.runnerData ? entry.runnerData->name : "";
                betInfo +=
                    std::to_string(box) + ". " + hound + " @ " + RaceUtils::FloatText(odds) + "\n";
            }
        }
    } else {
        // Combination bets list boxes instead of hounds and odds, for example "$5 on 2-5,7", with
        // F for a group of eight boxes.
        betInfo += '$';
        betInfo += std::to_string(betAmount);
        betInfo += " on ";
        betInfo += BetSelection::ConvertSelectionsToString(selections, true);
        betInfo += '\n';
    }
    betInfo += "TOTAL STAKE: $" + RaceUtils::NiceNumber(betTotalAmount);
}

// A race that is not in the cache gives false, the same answer as a race not yet drawn.
bool BetData::HasResult() const {
    if (selections.empty())
        return false;
    auto race = RaceData::GetCached(selections[0].raceID);
    return race && race->winProcessed;
}

bool BetData::CheckWinner() const {
    RaceHooks::Get().Log("Bet type=" + std::to_string(betType));
    if (selections.empty())
        return false;
    auto race = RaceData::GetCached(selections[0].raceID);
    if (!race || !race->winProcessed)
        return false;
    // With fewer than three finishers the remaining places stay 0, which no box matches.
    int32_t placed[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < race->positions.size(); ++i)
        placed[i] = race->positions[i]->barrier;
    const std::vector<int32_t>& group = selections[0].barriers;
    switch (betType) {
        case kWin:
        case kPlace:
        case kShow: {
            // The type code doubles as the number of paying places, so kWin, kPlace and kShow must
            // keep the values 1, 2 and 3.
            const int32_t places = betType;  // 1, 2 or 3 places pay
            for (int32_t p = 0; p < places; ++p) {
                if (Contains(group, placed[p]))
                    return true;
            }
            return false;
        }
        case kBoxedExacta:
        case kBoxedTrifecta: {
            // Order does not matter here: boxes 2, 5, 7 win a boxed exacta on a finish of 5 then
            // 2, since two of them are among the first two. The count relies on a group naming a
            // box once.
            const int32_t places = betType == kBoxedExacta ? 2 : 3;
            int32_t count = 0;
            for (int32_t box : group) {
                for (int32_t p = 0; p < places; ++p) {
                    if (box > 0 && box == placed[p])
                        ++count;
                }
            }
            return count == places;
        }
        case kExacta:
        case kTrifecta: {
            const size_t places = betType == kExacta ? 2 : 3;
            size_t count = 0;
            // Group g is held against place g alone. For the exacta 2-5,7 a finish of 2 then 7
            // counts two and wins, while 7 then 2 counts none. With fewer groups than places the
            // count cannot reach the target.
            for (size_t g = 0; g < selections.size() && g < places; ++g) {
                for (int32_t box : selections[g].barriers) {
                    if (box > 0 && box == placed[g])
                        ++count;
                }
            }
            return count == places;
        }
        default:
            return false;
    }
}

JSONObject BetData::ToJSON() const {
    JSONObject j = JSONObject::object();
    j["betID"] = betID;
    j["betType"] = betType;
    j["betAmount"] = betAmount;
    j["betTotalAmount"] = betTotalAmount;
    j["claimed"] = claimed;
    j["winning"] = winning;
    j["betAmountWon"] = betAmountWon;
    j["betHeader"] = betHeader;
    j["betRaceTime"] = betRaceTime;
    j["betInfo"] = betInfo;
    JSONObject list = JSONObject::array();
    for (const auto& s : selections)
        list.push_back(s.ToJSON());
    j["selections"] = std::move(list);
    return j;
}

BetData BetData::FromJSON(const JSONObject& j) {
    BetData bet;
    bet.betID = json::GetInt64(j, "betID");
    bet.betType = json::GetInt(j, "betType");
    bet.betAmount = json::GetInt(j, "betAmount");
    bet.betTotalAmount = json::GetInt64(j, "betTotalAmount");
    bet.claimed = json::GetBool(j, "claimed");
    bet.winning = json::GetBool(j, "winning");
    bet.betAmountWon = json::GetInt64(j, "betAmountWon");
    bet.betHeader = json::GetString(j, "betHeader");
    bet.betRaceTime = json::GetInt64(j, "betRaceTime");
    bet.betInfo = json::GetString(j, "betInfo");
    // A missing or non-array value leaves the bet without selections, and such a bet has no result
    // and never wins.
    if (const JSONObject* s = json::Find(j, "selections"); s && s->is_array()) {
        for (const JSONObject& element : *s)
            bet.selections.push_back(BetSelection::FromJSON(element));
    }
    return bet;
}

}  // namespace mw
