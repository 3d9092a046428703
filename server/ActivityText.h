#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mw::server {

// Rich texts the server writes for the client (activity feed, big bets). Names typed by players
// go in with '<' and '>' replaced, so a name cannot add tags, links or sprites of its own.
class ActivityText {
public:
    static std::string SafeName(std::string_view name);
    // Whole cash with thousands separators: 1234567 -> "1,234,567".
    static std::string Money(int64_t cash);
    static std::string RaceLink(int64_t raceId);
    static std::string PlayerLink(int64_t uid, std::string_view name);
    // A hound's name, as a link when it is a player's hound (id above 0).
    static std::string HoundLink(int64_t id, std::string_view name);
};

}  // namespace mw::server
