/*
 * Keeps routes in a map keyed by base and script name, for registration and lookup.
 */
#include "server/Router.h"

#include <stdexcept>
#include <utility>

namespace mw::server {

void Router::Add(ScriptBase base, std::string script, Route route) {
    const auto [it, added] = routes_.emplace(std::pair(base, std::move(script)), std::move(route));
    if (!added) {
        // The name comes from the map entry, as script has been moved away.
        throw std::logic_error("script registered twice: " + it->first.second);
    }
}

const Route* Router::Find(ScriptBase base, std::string_view script) const {
    const auto it = routes_.find(std::pair(base, std::string(script)));
    return it == routes_.end() ? nullptr : &it->second;
}

}  // namespace mw::server
