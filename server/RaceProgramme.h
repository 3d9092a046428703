#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "server/HoundLife.h"
#include "server/Logger.h"
#include "server/RaceRecord.h"
#include "server/RandomSource.h"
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
// seeds chosen at creation. Status moves 0 (open for entry) -> 2 (entries frozen, bets accepted)
// -> 3 (running) -> 4 (finished, outcome stored and settled) on the server clock; the result
// seed is shown only from `resultLead` seconds before the start.
class RaceProgramme {
public:
    RaceProgramme(Storage& storage, const ServerSettings& settings, Logger& log);
    ~RaceProgramme();

    // Keeps the programme filled ahead of now, freezes entries, moves statuses on, draws the
    // outcome of every race that has started and settles it. Idempotent for a given time.
    void Advance(int64_t now);

    // What a race's status is at a time (the stored status may lag by one tick).
    int32_t StatusAt(const RaceRecord& race, int64_t now) const;
    bool ResultSeedPublished(const RaceRecord& race, int64_t now) const;
    // A race settled while the clock was ahead, whose start has not come by the clock of now:
    // its result is known, so it takes no bets and is left out of the lists.
    static bool SettledAhead(const RaceRecord& race, int64_t now);
    // The race as the client reads it; `rid` only inside the lead time, `b` when players' hounds
    // are entered (as made by Field), the sweepstakes keys for a player's race.
    JSONObject RaceJSON(const RaceRecord& race, int64_t now,
                        const JSONObject& entries = JSONObject()) const;
    // The players' hounds of a race in the client's `b` form: empty while it is open for entry,
    // then the field fixed at the close of entries, the same in every later reply.
    JSONObject Field(StorageTransaction& tx, const RaceRecord& race, int64_t now) const;
    // The race the clients are showing: the first one not yet finished (0 before any race).
    int64_t CurrentRaceId(StorageTransaction& tx, int64_t now) const;

    // getRaces.php?future=1's list is the same for every player: built once per second of the
    // clock and shared.
    std::shared_ptr<const std::string> CachedFutureList(
        int64_t now, const std::function<std::string()>& build) const;
    // Whether a race belongs in the lists: not settled ahead of its start, and not made on the
    // far side of a clock step beyond the programme's horizon.
    bool Listed(const RaceRecord& race, int64_t now) const;

    // Generates a race record (not cached) from its seeds and its players' hounds: the field and
    // odds, and with the result the finishing order as well, exactly as a client does.
    static void Generate(const RaceRecord& race, RaceData& data, bool withResult,
                         const JSONObject& entries = JSONObject());
    // Draws a race's outcome with the shared race model, from its seeds alone.
    static RaceOutcome DrawOutcome(const RaceRecord& race);
    static RaceOutcome OutcomeFromJSON(const std::string& text);

    RandomSource& Random() const { return *random_; }
    HoundLife Life() const { return HoundLife(settings_.daySeconds); }

private:
    void Fill(StorageTransaction& tx, int64_t now);
    JSONObject FreezeField(StorageTransaction& tx, const RaceRecord& race) const;
    void Settle(StorageTransaction& tx, RaceRecord& race);
    void SettleHounds(StorageTransaction& tx, const RaceRecord& race, const RaceData& data);

    Storage& storage_;
    const ServerSettings& settings_;
    Logger& log_;
    std::unique_ptr<RandomSource> random_;
    mutable std::mutex futureMutex_;
    mutable int64_t futureAt_ = -1;
    mutable std::shared_ptr<const std::string> future_;
};

}  // namespace mw::server
