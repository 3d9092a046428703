#include "core/Config.h"

#include <utility>

namespace mw {

Settings& Config::Current() {
    static Settings current = Settings::Defaults();
    return current;
}

const Settings& Config::settings() {
    return Current();
}

void Config::Apply(Settings settings) {
    Current() = std::move(settings);
}

}  // namespace mw
