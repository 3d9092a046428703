#include "core/scenes/GameScenes.h"

#include <utility>

#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxArt.h"
#include "core/art/MoneyBoxLayout.h"
#include "core/art/UiArt.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "race_view/RaceSceneBuilder.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

// A scene other than preload met without the application object loads preload first.
bool NeedsPreload(Engine& engine) {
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
        if (GameManager::instance) {
            GameManager::instance->PlaySound(clip, oneShot);
        }
    };
    MessageBoxArt::BuildPopups(engine);
}

std::shared_ptr<const Sprite> Sky(Engine& engine) {
    if (auto s = engine.Sprites().Get("UI/sky")) {
        return s;
    }
    ShapeBaker baker(engine.GetRenderer(), 1.0f);
    auto sky = baker.Custom({16, 256}, [](PixelCanvas& c, float) {
        c.FillRect({0, 0, 16, 180}, Paint::Linear({0, 0}, Color::FromRGB(0x8ED1F2), {0, 180},
                                                  Color::FromRGB(0xD9F1FB)));
        c.FillRect({0, 180, 16, 76}, Color::FromRGB(0x4E9A3E));
        c.FillRect({0, 200, 16, 14}, Color::FromRGB(0x58A847));
        c.FillRect({0, 228, 16, 14}, Color::FromRGB(0x58A847));
    });
    engine.Sprites().Add("UI/sky", sky);
    return sky;
}

}  // namespace

void GameScenes::BuildPreload(Engine& engine, const GameServices& services) {
    GameObject* app = engine.CreateObject(std::string(kAppObject));
    app->AddComponent<GameManager>(services);
}

void GameScenes::BuildAuth(Engine& engine) {
    if (NeedsPreload(engine)) {
        return;
    }
    UiArt::Ensure(engine);
    Canvas* canvas = engine.CreateCanvas("AuthUI", 0);
    GameObject& root = canvas->Owner();
    auto* background = root.AddComponent<UIImage>();
    background->sprite = Sky(engine);
    Text* title = MessageBoxArt::MakeText(root, "Title", ArtStyle::kTitleSize);
    title->GetRect()->Place({0.5f, 0.75f}, {0.0f, 0.0f}, {1200.0f, 120.0f});
    title->alignment = TextAlign::Center;
    title->verticalAlignment = TextVAlign::Middle;
    title->SetText("<b>MARROWIND</b>");
    AddSceneBasics(engine);
}

void GameScenes::BuildRace(Engine& engine) {
    if (NeedsPreload(engine)) {
        return;
    }
    RaceSceneBuilder::Build(engine);
    AddSceneBasics(engine);
    if (GameManager::instance) {
        GameManager::instance->UpdatePlayerCash(false);
        GameManager::instance->UpdatePlayerTokens(false);
    }
}

void RegisterGameScenes(const GameScenes::Register& add, GameServices services) {
    add(std::string(GameScenes::kPreload),
        [services](Engine& engine) { GameScenes::BuildPreload(engine, services); });
    add(std::string(GameScenes::kAuth), [](Engine& engine) { GameScenes::BuildAuth(engine); });
    add(std::string(GameScenes::kRace), [](Engine& engine) { GameScenes::BuildRace(engine); });
}

void RegisterGameScenes(Engine& engine, GameServices services) {
    RegisterGameScenes(
        [&engine](std::string name, SceneManager::Builder builder) {
            engine.RegisterScene(std::move(name), std::move(builder));
        },
        std::move(services));
}

}  // namespace mw
