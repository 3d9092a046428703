#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/PlayerRecord.h"
#include "server/Reply.h"
#include "server/RequestParams.h"
#include "server/ServerSettings.h"
#include "server/SessionRecord.h"
#include "server/StorageTransaction.h"

namespace mw::server {

class RaceProgramme;
struct AccountServices;

// What a route's preparation found before the transaction began (see Route::prepare).
struct PreparedWork {
    // createUser.php: the new password's hash. login-password.php: the stored hash that the
    // given password matched (the handler checks it is still the stored one).
    std::string passwordHash;
    bool verified = false;
};

// What a handler gets: the request's fields, its one transaction, the time and the reply.
struct RequestContext {
    const RequestParams& params;
    StorageTransaction& tx;
    const ServerSettings& settings;
    const RaceProgramme* programme;  // null when the server runs without one
    int64_t now;
    Reply& reply;
    // Set before the handler runs for scripts that need a session; a handler that checks a token
    // itself (login-token.php) fills them in.
    std::optional<TokenHash> sessionHash;
    std::optional<SessionRecord> session;
    std::optional<PlayerRecord> player;
    // Null when the server runs without them (pipeline tests).
    AccountServices* accounts = nullptr;
    // The client's IP address as the connection shows it; empty when unknown.
    std::string_view remoteAddress;
    PreparedWork prepared;
};

}  // namespace mw::server
