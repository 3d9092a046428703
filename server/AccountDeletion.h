#pragma once

#include <cstdint>

#include "server/Logger.h"
#include "server/ServerSettings.h"
#include "server/Storage.h"

namespace mw::server {

// Carries out the deletion requests players made from the game's settings once they are
// settings.deletionDelay old: what identifies the player or signs them in goes (name, e-mail,
// password hash, sessions, link and push tokens, platform sign-ins, problem reports, the name in
// the activity feed); the player row with its cash, its bets and its kennel stay, under the bare
// id, so the money records still add up.
class AccountDeletion {
public:
    struct Result {
        int done = 0;
        int failed = 0;
    };

    // Each player in a transaction of its own; a failure is logged and the rest go on.
    static Result ProcessDue(Storage& storage, const ServerSettings& settings, int64_t now,
                             Logger& log);
    static void Erase(StorageTransaction& tx, int64_t uid, int64_t now);
};

}  // namespace mw::server
