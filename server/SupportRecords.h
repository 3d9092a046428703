#pragma once

#include <cstdint>
#include <string>

namespace mw::server {

// A problem report sent from the game's settings: the player's text (with the versions the
// client adds) and the client's last bets as JSON text.
struct BugReportRecord {
    int64_t uid = 0;
    int64_t createdAt = 0;
    std::string description;
    std::string report;
};

}  // namespace mw::server
