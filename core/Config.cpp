/*
 * Keeps one settings object, built from the defaults on first use and replaced whole by Apply.
 */
#include "core/Config.h"

#include <utility>

namespace mw {

BuildAddresses& Config::Current() {
    static BuildAddresses current = BuildAddresses::Defaults();
    return current;
}

const BuildAddresses& Config::settings() {
    return Current();
}

void Config::Apply(BuildAddresses settings) {
    Current() = std::move(settings);
}

}  // namespace mw
