#pragma once

#include <cstdint>
#include <string>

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

    bool operator==(const RaceRecord&) const = default;
};

}  // namespace mw::server
