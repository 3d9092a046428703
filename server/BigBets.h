#pragma once

#include <cstdint>
#include <string>

#include "server/StorageTransaction.h"

namespace mw::server {

// The big-bets text of a race (`bb`): its three largest bets, one per line, with the two
// characters backslash and n between lines as the client expects.
class BigBets {
public:
    static constexpr size_t kShown = 3;
    static std::string Text(StorageTransaction& tx, int64_t raceId);
};

}  // namespace mw::server
