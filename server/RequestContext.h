#pragma once

#include <cstdint>
#include <optional>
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
};

}  // namespace mw::server
