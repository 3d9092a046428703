/*
 * Applies a finished run to a player's hound and pays owners. Record updates energy, career
 * counters, history and grade, then saves the hound; Credit handles cash and rank separately.
 * Record only reports the riches extra, so the caller has to credit it along with the prize. Every
 * Record call counts as another run, so it must be made once per finish. Writes go through the
 * caller's transaction, which is not committed here.
 */
#include "server/RaceFinish.h"

#include <algorithm>

#include "server/RankTable.h"

namespace mw::server {

namespace {

constexpr int32_t kEnergyCost = 30;
constexpr int32_t kRecoveryPerPoint = 5;

void Increment(JSONObject& attrs, const char* key, int64_t by = 1) {
    attrs[key] = json::GetInt64(attrs, key) + by;
}

// A token per run; clients show its last character, the place.
std::string AppendHistory(const std::string& history, int32_t place) {
    std::vector<std::string> tokens;
    size_t start = 0;
    // An empty history skips the loop, and repeated spaces yield no tokens.
    while (start <= history.size() && !history.empty()) {
        const size_t space = history.find(' ', start);
        const size_t end = space == std::string::npos ? history.size() : space;
        if (end > start) {
            tokens.push_back(history.substr(start, end - start));
        }
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    tokens.push_back(std::to_string(place));
    // The new place is already in the list, so with 20 older tokens the oldest one drops out.
    const size_t from =
        tokens.size() > RaceFinish::kHistoryKept ? tokens.size() - RaceFinish::kHistoryKept : 0;
    std::string out;
    for (size_t i = from; i < tokens.size(); ++i) {
        out += (out.empty() ? "" : " ") + tokens[i];
    }
    return out;
}

}  // namespace

FinishChange RaceFinish::Record(StorageTransaction& tx, const HoundLife& life, LoadedHound& hound,
                                int32_t place, int64_t prize, int64_t now) {
    FinishChange change;
    // Whole-number division rounds down: 5 percent of 150 pays 7. A negative percent counts as 0.
    change.riches = prize * std::max(0, hound.bonuses.richesPercent) / 100;
    RunnerRecord& r = hound.record;
    // Has to run before the cost is taken and while fatigueAt and state still hold their values
    // from before the finish.
    life.Settle(r, hound.Recovery(), hound.bonuses, now);
    const int32_t recovery = hound.Recovery() + hound.bonuses.rest;
    // A recovery of 50 makes the run cost 20; from 150 up it costs nothing.
    const int32_t cost = std::max(0, kEnergyCost - recovery / kRecoveryPerPoint);
    // A higher value means more energy left, so a run lowers it, stopping at 0.
    r.fatigue = std::max(0, r.fatigue - cost);
    r.fatigueAt = now;
    r.state = 0;
    r.enteredIn = 0;

    JSONObject& a = hound.attrs;
    Increment(a, "races");
    if (place == 1) {
        Increment(a, "wins");
    } else if (place == 2) {
        Increment(a, "places");
    } else if (place == 3) {
        Increment(a, "shows");
    }
    Increment(a, "prizemoney", prize + change.riches);
    a["history"] = AppendHistory(json::GetString(a, "history"), place);

    const int32_t grade = hound.Grade();
    int32_t unplaced = place <= 3 ? 0 : json::GetInt(a, "unplacedRun") + 1;
    // The cap makes a win from grade 7 land in 5, not 6. A win in grade 2 changes nothing.
    if (place == 1 && grade > kTopGrade) {
        change.promotion = std::min(grade - 1, kLowestDemotion);
        a["grade"] = change.promotion;
    } else if (unplaced >= kUnplacedToDemote) {
        if (grade < kLowestDemotion) {
            change.demotion = grade + 1;
            a["grade"] = change.demotion;
        }
        // The count restarts even when the grade is already too low to demote, so five more
        // unplaced starts must follow.
        unplaced = 0;
    }
    a["unplacedRun"] = unplaced;
    hound.Save(tx);
    return change;
}

bool RaceFinish::Credit(StorageTransaction& tx, int64_t uid, int64_t amount) {
    auto player = tx.FindPlayer(uid);
    if (!player || amount <= 0) {
        return false;
    }
    player->cash += amount;
    const int32_t rank = RankTable::RankFor(player->cash, player->rank);
    // Compared before the stored rank is overwritten.
    const bool rose = rank > player->rank;
    player->rank = rank;
    tx.UpdatePlayer(*player);
    return rose;
}

std::string RaceFinish::Ordinal(int32_t place) {
    // 11 to 13 keep "th" in every hundred: 112 gives "112th", but 122 gives "122nd".
    const int32_t tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(place) + suffix;
}

PlayerMessageRecord RaceFinish::GradeMessage(const std::string& name, const FinishChange& change) {
    // Expects a change to be set: with both at 0 the text would announce a demotion to Grade 0.
    if (change.promotion > 0) {
        const std::string g = std::to_string(change.promotion);
        return {"It will now run in Grade " + g + " races",
                name + "\nhas been promoted to Grade " + g, "Promoted"};
    }
    const std::string g = std::to_string(change.demotion);
    return {"It now runs in Grade " + g + " races", name + "\nhas been demoted to Grade " + g,
            "Demoted"};
}

}  // namespace mw::server
