/*
 * Holds the boxes picked for one group of a bet and writes them as slip text or JSON. Commas
 * separate boxes within a group and dashes separate groups, so the joined text keeps the finishing
 * places apart.
 */
#include "race/BetSelection.h"

#include "race/RaceHooks.h"

namespace mw {

BetSelection::BetSelection(int64_t race, int32_t shortRace, std::vector<int32_t> boxes)
    : raceID(race), shortRaceID(shortRace), barriers(std::move(boxes)) {}

std::string BetSelection::ConvertSelectionToString(bool convertToField) const {
    // Goes by the number of boxes alone, not by which boxes they are.
    if (convertToField && barriers.size() == 8)
        return "F";
    std::string out;
    for (size_t i = 0; i < barriers.size(); ++i) {
        if (i > 0)
            out += ",";
        out += std::to_string(barriers[i]);
    }
    return out;
}

std::string BetSelection::ConvertSelectionsToString(const std::vector<BetSelection>& selections,
                                                    bool convertToField) {
    std::string out;
    for (size_t i = 0; i < selections.size(); ++i) {
        // An empty group adds no text but keeps its dash, so later groups hold their position.
        if (i > 0)
            out += "-";
        out += selections[i].ConvertSelectionToString(convertToField);
    }
    return out;
}

JSONObject BetSelection::ToJSON() const {
    JSONObject j = JSONObject::object();
    j["raceID"] = raceID;
    j["shortRaceID"] = shortRaceID;
    j["barriers"] = barriers;
    // Logs the group on each conversion, so saving a bet logs once per selection.
    RaceHooks::Get().Log("json=" + json::Dump(j));
    return j;
}

BetSelection BetSelection::FromJSON(const JSONObject& j) {
    BetSelection s;
    s.raceID = json::GetInt64(j, "raceID");
    s.shortRaceID = json::GetInt(j, "shortRaceID");
    if (const JSONObject* b = json::Find(j, "barriers"); b && b->is_array()) {
        for (const JSONObject& box : *b)
            s.barriers.push_back(static_cast<int32_t>(json::AsInt64(box)));
    }
    return s;
}

}  // namespace mw
