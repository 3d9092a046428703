/*
 * Builds the contents of the preload, sign-in and race scenes and registers those builders by
 * name. Preload creates the application object with the game manager; the other two first check
 * for that object and, if it is absent, load preload and build nothing. The scenes find shared
 * services through the manager's static instance. The race scene is assembled in layers, and its
 * screens are joined by callbacks set here rather than by calling each other directly.
 */
#include "core/scenes/GameScenes.h"

#include <utility>

#include "betting/BettingPanelArt.h"
#include "betting/BettingScreens.h"
#include "betting/RaceResults.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxArt.h"
#include "core/art/MoneyBoxLayout.h"
#include "core/art/UiArt.h"
#include "core/screens/AuthScreen.h"
#include "core/screens/SettingsPanelView.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/KennelRoutes.h"
#include "kennel/KennelScreens.h"
#include "kennel/Kennels.h"
#include "race_view/RaceScene.h"
#include "race_view/RaceSceneBuilder.h"
#include "ui/BackButton.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

// Above the betting screens, below the message boxes.
constexpr int kSettingsSortOrder = 600;

// A scene other than preload met without the application object loads preload first.
bool NeedsPreload(Engine& engine) {
    // True tells the calling builder to stop at once, because another scene has been asked for.
    if (engine.Find(GameScenes::kAppObject)) {
        return false;
    }
    Utils::Log("no application object, loading _preload");
    engine.LoadScene(GameScenes::kPreload);
    return true;
}

void AddSceneBasics(Engine& engine) {
    GameObject* sound = engine.CreateObject("SoundEffectPlayer");
    auto* player = sound->AddComponent<SoundEffectPlayer>();
    player->output = [](std::string_view clip, bool oneShot) {
        // The manager is looked up at each sound, not captured, so a player without one stays
        // silent instead of using a dangling pointer.
        if (GameManager::instance) {
            GameManager::instance->PlaySound(clip, oneShot);
        }
    };
    MessageBoxArt::BuildPopups(engine);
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
    // The sign-in screen with the platform services the client was started with.
    SignInServices signIn;
    // Without a manager the sign-in services keep their default values and the screen is built all
    // the same.
    if (GameManager::instance) {
        const GameServices& services = GameManager::instance->Services();
        signIn.push = services.push;
        signIn.gameServices = services.gameServicesSignIn;
        signIn.analytics = services.analytics;
    }
    AuthScreen::Build(engine, std::move(signIn));
    AddSceneBasics(engine);
}

void GameScenes::BuildRace(Engine& engine) {
    if (NeedsPreload(engine)) {
        return;
    }
    // Has to come before the instance test below, which decides whether the betting and kennel
    // screens are attached.
    RaceSceneBuilder::Build(engine);
    BettingPanelArt::Build(engine);
    if (RaceScene::instance) {
        BettingScreens::AddToRaceScene(*RaceScene::instance);
        KennelScreens::Build(engine);
        RaceScene& scene = *RaceScene::instance;
        // The callbacks read the current kennels when they run, so they hold no pointer to a
        // screen that may be gone by then, and do nothing if there is none.
        scene.openKennels = [] {
            if (Kennels::current) {
                Kennels::current->Init();
            }
        };
        scene.onKennelsLoaded = [](const JSONObject& result) {
            if (Kennels::current) {
                Kennels::current->PopulateSilent(result);
            }
        };
        if (RaceResults::current) {
            // The first id is ignored; the short profile is opened by runner alone.
            RaceResults::current->openShortProfile = [](int64_t, int64_t runnerID) {
                KennelRoutes::OpenRunnerDetailShort(runnerID);
            };
        }
    }
    // The settings over the betting screens; a guest registers from it without leaving.
    Canvas* settings = engine.CreateCanvas("SettingsScreens", kSettingsSortOrder);
    SettingsPanelView::Build(settings->Owner());
    AuthScreen::BuildCreateAccountPanel(settings->Owner());
    AddSceneBasics(engine);
    // The cash and token updates are requested last, once the scene's screens have been built.
    if (GameManager::instance) {
        GameManager::instance->UpdatePlayerCash(false);
        GameManager::instance->UpdatePlayerTokens(false);
    }
}

void RegisterGameScenes(const GameScenes::Register& add, GameServices services) {
    // The builder keeps its own copy of the services, so their shared pointers stay alive while it
    // is registered and preload can be built again from the same set.
    add(std::string(GameScenes::kPreload),
        [services](Engine& engine) { GameScenes::BuildPreload(engine, services); });
    add(std::string(GameScenes::kAuth), [](Engine& engine) { GameScenes::BuildAuth(engine); });
    add(std::string(GameScenes::kRace), [](Engine& engine) { GameScenes::BuildRace(engine); });
}

void RegisterGameScenes(Engine& engine, GameServices services) {
    // Adapts the engine's own registration to the callback form, so the list of scenes is kept in
    // one place. The engine reference is used just during this call; the builders are handed their
    // engine when they run.
    RegisterGameScenes(
        [&engine](std::string name, SceneManager::Builder builder) {
            engine.RegisterScene(std::move(name), std::move(builder));
        },
        std::move(services));
}

}  // namespace mw
