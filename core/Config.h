#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/BuildAddresses.h"

namespace mw {

// The build's configuration: fixed values, and the settings loaded once at start.
class Config {
public:
    static constexpr std::string_view chatRoom = "marrowindGeneral";
    // Sent with every request as "ver"; races of a later rules version are not shown.
    static constexpr std::string_view raceVersion = "1.6";
    // Sent with every request as "pfrm".
    static constexpr int32_t platform = 1;
    // Track units per metre of race length.
    static constexpr float raceLengthScale = 180.0f;

    static const std::string& appURL() { return settings().appURL; }
    static const std::string& baseURL() { return settings().baseURL; }
    static const std::string& chatAPI() { return settings().chatAPI; }

    // BuildAddresses::Defaults() until Apply is called at start.
    static const BuildAddresses& settings();
    static void Apply(BuildAddresses settings);

private:
    // The one copy of the loaded settings; read-only after start-up.
    static BuildAddresses& Current();
};

}  // namespace mw
