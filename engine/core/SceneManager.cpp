/*
 * Keeps builders by name and at most one pending load, which a request records and a later take
 * hands over; no builder is run here.
 */
#include "engine/core/SceneManager.h"

namespace mw {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) {
        out.push_back(name);
    }
    return out;
}

// The pointer aims into the map's own entry: it survives later registrations, but registering the
// same name again changes the builder behind it.
const SceneManager::Builder* SceneManager::Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

bool SceneManager::Request(std::string_view name) {
    if (!Has(name)) {
        return false;
    }
    pending_ = std::string(name);
    return true;
}

std::optional<std::string> SceneManager::TakeRequest() {
    auto out = std::move(pending_);
    // A moved-from optional still counts as holding a value, so without the reset HasRequest would
    // stay true.
    pending_.reset();
    return out;
}

}  // namespace mw
