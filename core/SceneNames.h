#pragma once

#include <string_view>

namespace mw {

// The game's scenes: "_preload" holds the persistent application object "__app" with the game
// manager; "Auth" is the sign-in scene and "Race" the main screen.
struct SceneNames {
    static constexpr std::string_view kPreload = "_preload";
    static constexpr std::string_view kAuth = "Auth";
    static constexpr std::string_view kRace = "Race";
    static constexpr std::string_view kAppObject = "__app";
};

}  // namespace mw
