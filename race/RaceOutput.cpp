/*
 * Turns a race into a JSON object without changing the race. Track, boxes and odds are written at
 * any stage, while the run values, finishing order and dividends appear only once winProcessed is
 * set. Float values pass through FloatJSON on the way.
 */
#include "race/RaceOutput.h"

#include <memory>

#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

// A float as the shortest decimal that reads back to the same single-precision value.
JSONObject FloatJSON(float value) {
    // Widening the float directly would expose its rounding: 3.8f becomes 3.7999999523 as a
    // double. Going through the text 3.8 gives the double nearest to 3.8 instead.
    double exact = 0;
    if (!json::ParseDouble(RaceUtils::FloatText(value), exact))
        return static_cast<double>(value);
    return exact;
}

}  // namespace

JSONObject RaceOutput(const RaceData& race) {
    JSONObject o = JSONObject::object();
    o["raceLength"] = race.raceLength;
    o["trackCondition"] = race.trackCondition;
    o["location"] = race.location;
    o["barrierDrawList"] = race.barrierDrawList;
    o["scenerySeed"] = race.scenerySeed;
    JSONObject boxes = JSONObject::array();
    // Empty boxes get an element too, so element k of the array describes box k + 1.
    for (size_t k = 0; k < race.barriers.size(); ++k) {
        const auto& entry = race.barriers[k];
        if (!entry) {
            // No hound was left for this box.
            boxes.push_back({{"barrier", static_cast<int32_t>(k + 1)}, {"name", nullptr}});
            continue;
        }
        JSONObject b = JSONObject::object();
        b["barrier"] = entry->barrier;
        // An empty string marks an entry without a runner record, which keeps it distinct from the
        // null name of an empty box.
        b["name"] = entry->runnerData ? entry->runnerData->name : "";
        b["weighting"] = FloatJSON(entry->weighting);
        b["odds1"] = FloatJSON(entry->odds1);
        b["odds2"] = FloatJSON(entry->odds2);
        b["odds3"] = FloatJSON(entry->odds3);
        if (race.winProcessed) {
            b["scen"] = entry->scen;
            b["jump"] = FloatJSON(entry->jump);
            b["time"] = FloatJSON(entry->time);
        }
        boxes.push_back(std::move(b));
    }
    o["barriers"] = std::move(boxes);
    if (race.winProcessed) {
        JSONObject order = JSONObject::array();
        for (const auto& p : race.positions)
            order.push_back(p->barrier);
        o["positions"] = std::move(order);
        // The dividends come from CalculateExotics, which works from the drawn positions, so it
        // has to run before this for them to show.
        o["quin"] = FloatJSON(race.quin);
        o["tri"] = FloatJSON(race.tri);
    }
    return o;
}

}  // namespace mw
