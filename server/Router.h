#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "server/RequestContext.h"
#include "server/Storage.h"

namespace mw::server {

enum class ScriptBase { App, Chat };

// What a route's preparation may use: a read snapshot at most, never the write lock.
struct PrepareContext {
    const RequestParams& params;
    Storage& storage;
    const ServerSettings& settings;
    AccountServices* accounts;
    int64_t now;
    std::string_view remoteAddress;
    Reply& reply;
};

struct Route {
    using Handler = std::function<void(RequestContext&)>;
    using Prepare = std::function<bool(PrepareContext&, PreparedWork&)>;
    Route(Handler h, bool session = true, TransactionMode m = TransactionMode::Write,
          Prepare p = {})
        : handler(std::move(h)), needsSession(session), mode(m), prepare(std::move(p)) {}

    std::function<void(RequestContext&)> handler;
    bool needsSession = true;
    TransactionMode mode = TransactionMode::Write;
    // Slow work that must not hold the database's write lock (password hashing), run before the
    // handler's transaction. Returning false answers with the reply as it stands and skips the
    // handler; otherwise what it found reaches the handler in ctx.prepared.
    std::function<bool(PrepareContext&, PreparedWork&)> prepare;
};

// Script names (relative to their base, e.g. "createGuest.php" or "google/login.php") to handlers.
class Router {
public:
    void Add(ScriptBase base, std::string script, Route route);
    const Route* Find(ScriptBase base, std::string_view script) const;

private:
    std::map<std::pair<ScriptBase, std::string>, Route, std::less<>> routes_;
};

}  // namespace mw::server
