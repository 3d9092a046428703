#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/GameServices.h"
#include "core/SceneNames.h"
#include "engine/core/SceneManager.h"

namespace mw {

class Engine;

// The game's scenes: "_preload" holds the persistent application object "__app" with the game
// manager; "Auth" is the sign-in scene and "Race" the main screen. Each of the last two has
// its message box, achievement box, loading overlay and sound effects.
class GameScenes {
public:
    static constexpr std::string_view kPreload = SceneNames::kPreload;
    static constexpr std::string_view kAuth = SceneNames::kAuth;
    static constexpr std::string_view kRace = SceneNames::kRace;
    static constexpr std::string_view kDogDesigner = SceneNames::kDogDesigner;
    static constexpr std::string_view kAppObject = SceneNames::kAppObject;

    using Register = std::function<void(std::string, SceneManager::Builder)>;

    static void BuildPreload(Engine& engine, const GameServices& services);
    static void BuildAuth(Engine& engine);
    static void BuildRace(Engine& engine);
    static void BuildDogDesigner(Engine& engine);
};

// Registers the scenes; the client starts at "_preload".
void RegisterGameScenes(const GameScenes::Register& add, GameServices services);
void RegisterGameScenes(Engine& engine, GameServices services);

}  // namespace mw
