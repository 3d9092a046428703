/*
 * Builds the game's scenes and registers a builder for each by name. Preload creates the
 * application object with the game manager on it. The other builders first look for that object:
 * without it they load preload and build nothing, otherwise they add the catalogue's parts and
 * then a sound player that forwards clips to the manager.
 */
#include "app/GameScenes.h"

#include <utility>

#include "app/GameCatalogue.h"
#include "app/GameComposition.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/BackButton.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

// A scene other than preload met without the application object loads preload first.
bool NeedsPreload(Engine& engine) {
    // True means that the preload scene was loaded in place of the caller's, so the caller must
    // return at once without creating anything.
    if (engine.Find(GameScenes::kAppObject)) {
        return false;
    }
    Utils::Log("no application object, loading _preload");
    engine.LoadScene(GameScenes::kPreload);
    return true;
}

// The sound effects of a scene; every other part comes from the catalogue.
void AddSoundEffects(Engine& engine) {
    GameObject* sound = engine.CreateObject("SoundEffectPlayer");
    auto* player = sound->AddComponent<SoundEffectPlayer>();
    // The manager is looked up on every play, not captured, so a clip played while there is none
    // is dropped without an error.
    player->output = [](std::string_view clip, bool oneShot) {
        if (GameManager::instance) {
            GameManager::instance->PlaySound(clip, oneShot);
        }
    };
    player->pitchedOutput = [](std::string_view clip, float pitch) {
        if (GameManager::instance) {
            GameManager::instance->PlaySound(clip, true, pitch);
        }
    };
}

}  // namespace

void GameScenes::BuildPreload(Engine& engine, const GameServices& services) {
    GameObject* app = engine.CreateObject(std::string(kAppObject));
    app->AddComponent<GameManager>(services);
    // Escape (the phone's back button) closes the topmost panel, in every scene.
    app->AddComponent<BackButton>();
}

void GameScenes::BuildAuth(Engine& engine) {
    if (NeedsPreload(engine)) {
        return;
    }
    GameCatalogue::Make().Build(kAuth, engine);
    AddSoundEffects(engine);
}

void GameScenes::BuildRace(Engine& engine) {
    if (NeedsPreload(engine)) {
        return;
    }
    GameCatalogue::Make().Build(kRace, engine);
    AddSoundEffects(engine);
    // Comes after Build, so the scene's parts already exist when the manager updates the two
    // balances.
    if (GameManager::instance) {
        GameManager::instance->UpdatePlayerCash(false);
        GameManager::instance->UpdatePlayerTokens(false);
    }
}

void GameScenes::BuildDogDesigner(Engine& engine) {
    if (NeedsPreload(engine)) {
        return;
    }
    GameCatalogue::Make().Build(kDogDesigner, engine);
    AddSoundEffects(engine);
}

void RegisterGameScenes(const GameScenes::Register& add, GameServices services) {
    // A caller may bring its own navigation; a null one gets the real screens. This must precede
    // the preload registration, whose lambda captures its own copy of the services.
    if (!services.navigation) {
        services.navigation = std::make_shared<GameComposition>();
    }
    add(std::string(GameScenes::kPreload),
        [services](Engine& engine) { GameScenes::BuildPreload(engine, services); });
    add(std::string(GameScenes::kAuth), [](Engine& engine) { GameScenes::BuildAuth(engine); });
    add(std::string(GameScenes::kRace), [](Engine& engine) { GameScenes::BuildRace(engine); });
    add(std::string(GameScenes::kDogDesigner),
        [](Engine& engine) { GameScenes::BuildDogDesigner(engine); });
}

void RegisterGameScenes(Engine& engine, GameServices services) {
    // The lambda holds the engine by reference, which is enough because the other overload calls
    // it only while registering and keeps no copy.
    RegisterGameScenes(
        [&engine](std::string name, SceneManager::Builder builder) {
            engine.RegisterScene(std::move(name), std::move(builder));
        },
        std::move(services));
}

}  // namespace mw
