#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace mw::server {

// Values the handlers and the race programme share; filled from the command line.
struct ServerSettings {
    // Rules versions the server still speaks; any other `ver` is told to update.
    std::set<std::string> supportedVersions = {"1.6"};
    int64_t startingCash = 1000;
    int32_t startingTokens = 10;
    // Sessions live this long after their last use; the expiry moves on at most once a day.
    int64_t sessionLifetime = 90LL * 24 * 3600;
    int64_t sessionRefreshStep = 24 * 3600;

    // The race programme.
    int64_t raceInterval = 60;
    int64_t resultLead = 5;
    // Races this close to their start take bets and have their field fixed; later ones are open
    // for entry.
    int64_t betWindow = 1800;
    // How far ahead of now the programme is kept filled, and how far back lists reach.
    int64_t programmeAhead = 2 * 3600;
    int64_t programmeBehind = 3600;
};

}  // namespace mw::server
