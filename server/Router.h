#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/RequestContext.h"
#include "server/Storage.h"

namespace mw::server {

enum class ScriptBase { App, Chat };

struct Route {
    std::function<void(RequestContext&)> handler;
    bool needsSession = true;
    TransactionMode mode = TransactionMode::Write;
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
