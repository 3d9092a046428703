/*
 * Turns a stored hound into the JSON object the client reads, and a list of race starts into short
 * form lines. Attributes parses the stored text, and its result goes into Build together with a
 * condition already worked out by HoundLife. Build lays the record and condition values over those
 * attributes, then splits by view. ExtStats stands apart and needs the starts alone.
 */
#include "server/HoundJSON.h"

#include <array>

namespace mw::server {

namespace {

constexpr int32_t kShortUpTo = 375;
constexpr int32_t kLongFrom = 525;

constexpr std::array<const char*, 6> kStats = {"strength", "endurance",    "focus",
                                               "reflexes", "trainability", "recovery"};

}  // namespace

// Text that parses to something else, such as an array, also gives an empty object, so Build can
// set keys on it.
JSONObject HoundJSON::Attributes(const RunnerRecord& hound) {
    JSONObject attrs = json::Parse(hound.attrs);
    return attrs.is_object() ? attrs : JSONObject::object();
}

JSONObject HoundJSON::Build(const RunnerRecord& hound, const JSONObject& attrs,
                            const std::string& ownerName, const HoundCondition& c, View view,
                            const std::vector<EquipmentRecord>& worn) {
    // The copy comes first, so the record and condition values below replace attributes of the
    // same name.
    JSONObject j = attrs;
    j["id"] = hound.id;
    j["name"] = hound.name;
    j["state"] = c.state;
    j["enteredIn"] = hound.enteredIn;
    j["ownerID"] = hound.uid;
    j["owner"] = ownerName;
    j["age"] = c.age;
    j["alive"] = c.alive;
    if (!j.contains("gender")) {
        j["gender"] = 1;
    }
    for (const char* key : {"color1", "color2", "color3"}) {
        if (!j.contains(key)) {
            j[key] = 0;
        }
    }
    // With 8,000 in prize money a male shows 3,000 from 30 races on, and 0 with 29.
    j["studPrice"] = json::GetInt(j, "gender", 1) == 1
                         ? HoundLife::StudPrice(json::GetInt64(attrs, "races"),
                                                json::GetInt64(attrs, "prizemoney"))
                         : 0;
    // The server's own bookkeeping, not part of the hound object.
    for (const char* key : {"raceScore", "unplacedRun", "instantDay"}) {
        j.erase(key);
    }
    if (view == View::Owner) {
        j["health"] = c.health;
        j["happiness"] = c.happiness;
        j["fatigue"] = c.fatigue;
        j["hungry"] = hound.hungry;
        j["playtime"] = hound.playtime;
        j["training"] = hound.training;
        j["studEnd"] = hound.studEnd;
        j["nextTreat"] = hound.nextTreat;
        return j;
    }
    for (const char* key : kStats) {
        j[key] = 0;
    }
    // This view never set these keys, but the stored attributes may hold some of them.
    for (const char* key :
         {"health", "happiness", "fatigue", "hungry", "playtime", "training", "studEnd"}) {
        j.erase(key);
    }
    // An empty slot stays 0; if two pieces share a slot, the later one in the list wins.
    std::array<int64_t, 3> slots{};
    for (const EquipmentRecord& piece : worn) {
        if (piece.slot >= 1 && piece.slot <= 3) {
            slots[static_cast<size_t>(piece.slot - 1)] = piece.seed;
        }
    }
    j["slot1"] = slots[0];
    j["slot2"] = slots[1];
    j["slot3"] = slots[2];
    j["nextTreat"] = hound.nextTreat;
    return j;
}

JSONObject HoundJSON::ExtStats(const std::vector<RunnerStart>& starts) {
    if (starts.empty()) {
        return nullptr;
    }
    // starts, firsts, seconds, thirds per key
    std::array<std::array<int32_t, 4>, 5> counts{};
    auto count = [&counts](size_t key, int32_t place) {
        ++counts[key][0];
        // Any other place adds a start and nothing else.
        if (place >= 1 && place <= 3) {
            ++counts[key][static_cast<size_t>(place)];
        }
    };
    for (const RunnerStart& s : starts) {
        // A start counts once by going and once by length: a dry win over 400 m gives "1 1-0-0"
        // under both dry and medium.
        count(s.wet ? 0 : 1, s.place);
        count(s.length <= kShortUpTo ? 2 : (s.length >= kLongFrom ? 4 : 3), s.place);
    }
    JSONObject j = JSONObject::object();
    // Must keep the order of the key numbers used in the counting above.
    const std::array<const char*, 5> keys = {"wet", "dry", "short", "medium", "long"};
    for (size_t k = 0; k < keys.size(); ++k) {
        j[keys[k]] = std::to_string(counts[k][0]) + " " + std::to_string(counts[k][1]) + "-" +
                     std::to_string(counts[k][2]) + "-" + std::to_string(counts[k][3]);
    }
    return j;
}

}  // namespace mw::server
