#pragma once

#include <string_view>

namespace mw {

// The game's version as the build set it (the project version, "0.2.0").
std::string_view BuildVersion();

}  // namespace mw
