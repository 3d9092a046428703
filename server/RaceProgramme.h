#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "server/Logger.h"
#include "server/RaceRecord.h"
#include "server/ServerSettings.h"
#include "server/Storage.h"

namespace mw {
class RaceData;
}

namespace mw::server {

// The server's drawn result of a race: boxes in finishing order and their times.
struct RaceOutcome {
    std::vector<int32_t> order;
    std::vector<float> times;  // seconds from the start, same order
};

// The public race programme: consecutive race ids, one race every interval, grades varying,
// seeds chosen at creation. Status moves 0 (open for entry) -> 2 (bets accepted, field fixed)
// -> 3 (running) -> 4 (finished, outcome stored) on the server clock; the result seed is shown
// only from `resultLead` seconds before the start.
class RaceProgramme {
public:
    RaceProgramme(Storage& storage, const ServerSettings& settings, Logger& log);

    // Keeps the programme filled ahead of now, moves statuses on and draws the outcome of
    // every race that has started. Idempotent for a given time.
    void Advance(int64_t now);

    // What a race's status is at a time (the stored status may lag by one tick).
    int32_t StatusAt(const RaceRecord& race, int64_t now) const;
    bool ResultSeedPublished(const RaceRecord& race, int64_t now) const;
    // A race settled while the clock was ahead, whose start has not come by the clock of now:
    // its result is known, so it takes no bets and is left out of the lists.
    static bool SettledAhead(const RaceRecord& race, int64_t now);
    // The race as the client reads it; `rid` only inside the lead time, `b` when players' hounds
    // are entered (entries as made by EntriesJSON).
    JSONObject RaceJSON(const RaceRecord& race, int64_t now,
                        const JSONObject& entries = JSONObject()) const;
    // The players' hounds entered in a race in the client's `b` form: [id, name, owner id, owner
    // name, gender, colour 1 to 3, reflexes, race score, weight], taken from the hound's stored
    // attributes ("raceScore" is the score fixed when it was entered).
    static JSONObject EntriesJSON(StorageTransaction& tx, int64_t raceId);

    // getRaces.php?future=1: every race still to start up to the horizon, serialised. The same
    // for every player, so it is built once per second of the clock and shared.
    std::shared_ptr<const std::string> FutureRacesJSON(StorageTransaction& tx, int64_t now) const;

    // Generates a race record (not cached) from its seeds and its players' hounds: the field and
    // odds, and with the result the finishing order as well, exactly as a client does.
    static void Generate(const RaceRecord& race, RaceData& data, bool withResult,
                         const JSONObject& entries = JSONObject());
    // Draws a race's outcome with the shared race model, from its seeds alone.
    static RaceOutcome DrawOutcome(const RaceRecord& race);
    static RaceOutcome OutcomeFromJSON(const std::string& text);

private:
    void Fill(StorageTransaction& tx, int64_t now);
    void Settle(StorageTransaction& tx, RaceRecord& race);

    Storage& storage_;
    const ServerSettings& settings_;
    Logger& log_;
    mutable std::mutex futureMutex_;
    mutable int64_t futureAt_ = -1;
    mutable std::shared_ptr<const std::string> future_;
};

}  // namespace mw::server
