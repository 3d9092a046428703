#pragma once

#include <string>

#include "server/PlayerRecord.h"
#include "server/StorageTransaction.h"

namespace mw::server {

struct ServerSettings;

// New players start with the starting balances, rank 1, a free wheel spin and the items to
// look after a first hound.
class PlayerFactory {
public:
    // Inserts the player; an empty name becomes "Guest<uid>" for a guest and "Player<uid>"
    // otherwise (with a suffix in the rare case a registered player took that name).
    static PlayerRecord Create(StorageTransaction& tx, const ServerSettings& settings, int64_t now,
                               const std::string& name, bool guest);
};

}  // namespace mw::server
