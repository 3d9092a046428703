/*
 * Builds the JSON field of players' hounds for one race. Build generates the track once from the
 * details seed, gives the k-th hound the k-th drawn box, scores it there and appends it as a
 * positional array. No state is kept between calls: the track, the time and each hound's bonuses
 * are passed down as arguments.
 */
#include "server/RaceField.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw::server {

namespace {

// Shared by TrackOf and Score, so the boxes and the scores follow the same rules.
constexpr float kVersion = 1.6f;
constexpr int32_t kFullHealth = 50;  // below it the score shrinks in proportion
constexpr int32_t kPercentCap = 100;
constexpr int64_t kDefaultWeight = 30;

// Caps only the upper end: 95 with a bonus of 10 gives 100, while a negative sum passes through.
int32_t Percent(int32_t value, int32_t bonus) {
    return std::min(kPercentCap, value + bonus);
}

}  // namespace

RaceField::Track RaceField::TrackOf(int32_t detailsSeed, int32_t grade) {
    RaceData data;  // on the stack: never cached
    data.grade = grade;
    data.version = kVersion;
    data.GenerateRaceDetails(detailsSeed);
    return {data.raceLength, data.trackCondition, data.barrierDrawList};
}

int64_t RaceField::Score(const LoadedHound& hound, const HoundCondition& c, const Track& track,
                         int32_t box) {
    const JSONObject& a = hound.attrs;
    const HoundBonuses& b = hound.bonuses;
    auto runner = std::make_shared<RunnerData>();
    runner->age = c.age;
    runner->weight = static_cast<float>(json::GetInt64(a, "weight", kDefaultWeight));
    // Strength and endurance take their bonus uncapped, unlike the percent stats below.
    runner->strength = json::GetInt(a, "strength") + b.might;
    runner->endurance = json::GetInt(a, "endurance") + b.vigor;
    runner->focus = Percent(json::GetInt(a, "focus"), b.concentration);
    runner->reflexes = Percent(json::GetInt(a, "reflexes"), b.reaction);
    runner->happiness = Percent(c.happiness, b.cheer);
    runner->fatigue = c.fatigue;
    RaceData race;
    race.raceLength = track.length;
    race.trackCondition = track.condition;
    race.raceEntrants = 8;
    race.version = kVersion;
    RunnerRaceData entry(runner);
    entry.barrier = box;
    double score = entry.getRaceScore(race);
    if (c.health < kFullHealth) {
        // The score is a double, so nothing is lost before the floor: 801 at health 25 gives 400.
        // Negative health counts as 0.
        score = std::floor(score * std::max(0, c.health) / kFullHealth);
    }
    // A score of 0 would make the client score the hound itself, from the few stats it is sent.
    return std::max<int64_t>(1, static_cast<int64_t>(score));
}

JSONObject RaceField::Entry(const LoadedHound& hound, const std::string& ownerName, int64_t score) {
    const JSONObject& a = hound.attrs;
    // Elements are known only by position, so the order of these calls is the format.
    JSONObject entry = JSONObject::array();
    entry.push_back(hound.record.id);
    entry.push_back(hound.record.name);
    entry.push_back(hound.record.uid);
    entry.push_back(ownerName);
    entry.push_back(json::GetInt64(a, "gender", 1));
    entry.push_back(json::GetInt64(a, "color1"));
    entry.push_back(json::GetInt64(a, "color2"));
    entry.push_back(json::GetInt64(a, "color3"));
    // Same cap and bonus as in Score, so the reflexes sent match those scored.
    entry.push_back(Percent(json::GetInt(a, "reflexes"), hound.bonuses.reaction));
    entry.push_back(score);
    entry.push_back(json::GetInt64(a, "weight", kDefaultWeight));
    return entry;
}

JSONObject RaceField::Build(const RaceRecord& race,
                            const std::vector<std::pair<LoadedHound, std::string>>& hounds,
                            const HoundLife& life, int64_t at) {
    JSONObject field = JSONObject::array();
    if (hounds.empty()) {
        return field;
    }
    const Track track = TrackOf(race.detailsSeed, race.grade);
    // Stops at the shorter list: hounds beyond the drawn boxes are left out, and the order of
    // hounds decides their boxes.
    for (size_t k = 0; k < hounds.size() && k < track.boxes.size(); ++k) {
        const auto& [hound, owner] = hounds[k];
        const int64_t score = Score(hound, hound.At(life, at), track, track.boxes[k]);
        field.push_back(Entry(hound, owner, score));
    }
    return field;
}

}  // namespace mw::server
