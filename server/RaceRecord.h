#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw::server {

// Status values as the client reads them.
enum RaceStatus : int32_t {
    kRaceOpen = 0,      // open for entry
    kRaceBetting = 2,   // field fixed, bets accepted
    kRaceRunning = 3,   // started; listed under results but not yet openable
    kRaceFinished = 4,  // outcome known and settled
};

// One race of the programme as stored.
struct RaceRecord {
    int64_t id = 0;
    int64_t raceTime = 0;
    int32_t grade = 5;
    std::string version = "1.6";
    int32_t detailsSeed = 0;
    int32_t resultSeed = 0;  // secret until shortly before the start
    int32_t status = kRaceOpen;
    int32_t length = 0;      // metres, from the details seed
    int64_t finishTime = 0;  // server time at which the last hound has crossed the line
    std::string outcome;     // JSON of the server-side result, once drawn
    // A player's sweepstakes: its owner (0 the house), fee, name and requirements (JSON text).
    int64_t owner = 0;
    int64_t entryFee = 0;
    std::string name;
    std::string requirements;
    // The players' hounds in the client's `b` form, fixed when entries close.
    bool frozen = false;
    std::string entries = "[]";

    bool operator==(const RaceRecord&) const = default;
};

// One hound's entry in a programme race, in entry order.
struct RaceEntryRecord {
    int64_t seq = 0;  // entry order
    int64_t raceId = 0;
    int64_t runnerId = 0;
    int64_t uid = 0;
    int64_t fee = 0;  // paid on entry, refunded when scratched
};

// The three private races offered to a player, kept until one is run.
struct RaceOfferRecord {
    std::vector<int32_t> seeds;
    int64_t madeAt = 0;
};

// A message box waiting for the player's next reply.
struct PlayerMessageRecord {
    std::string msg;
    std::string head;
    std::string ico;
};

}  // namespace mw::server
