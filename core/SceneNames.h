#pragma once

#include <string_view>

namespace mw {

// The game's scenes: "_preload" holds the persistent application object "__app" with the game
// manager; "Auth" is the sign-in scene, "Race" the main screen and "DogDesigner" the scene in
// which a hound is renamed and recoloured.
struct SceneNames {
    static constexpr std::string_view kPreload = "_preload";
    static constexpr std::string_view kAuth = "Auth";
    static constexpr std::string_view kRace = "Race";
    static constexpr std::string_view kDogDesigner = "DogDesigner";
    static constexpr std::string_view kAppObject = "__app";
};

}  // namespace mw
