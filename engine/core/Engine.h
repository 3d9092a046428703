#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trackable.h"
#include "engine/text/FontLibrary.h"

namespace mw {

class Camera;
class Canvas;
class Component;
class EventSystem;
class GameObject;
class GlyphAtlas;
class Renderer;
class Scene;
class SceneDrawer;
class SpriteRegistry;
class TweenManager;

// One running engine: the scene tree, the frame loop, tweens, input routing and drawing.
// Nothing here is global; Engine::Current() is the one documented static (the engine made
// last), there for game singletons that must reach the engine without a reference.
//
// A frame (Step): input events, Start of new components, Update, tweens, LateUpdate, then at
// the end of the frame the destroys and a requested scene load, then layout rebuilds.
// Draw follows separately (the application calls it when the backend draws).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and still alive, or null.
    static Engine* Current();

    // --- backend (not owned; must outlive the engine or be replaced first)
    void SetRenderer(Renderer* renderer);
    Renderer* GetRenderer() const { return renderer_; }
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Screen size used when there is no renderer.
    void SetScreenSize(int width, int height);
    // The display's density in dots per inch as the platform reports it; 0 when unknown
    // (headless runs, platforms that do not say).
    float ScreenDpi() const { return screenDpi_; }
    void SetScreenDpi(float dpi) { screenDpi_ = dpi > 0.0f ? dpi : 0.0f; }

    // --- fonts: loaded on first use with the default paths unless LoadFonts ran first
    bool LoadFonts(const FontPaths& paths, std::string* error = nullptr);
    // Null when the fonts cannot be read (the error was logged once).
    const FontLibrary* Fonts();
    // Null when the renderer does not draw.
    GlyphAtlas* Atlas();
    // Changes whenever the fonts or the atlas are replaced (layouts made before are stale).
    uint64_t TextGeneration() const { return textGeneration_; }

    // --- objects
    // A new root world object in the loaded scene.
    GameObject* CreateObject(std::string name);
    // A new root interface object (with a RectTransform).
    GameObject* CreateUIObject(std::string name);
    // A new root object with a Canvas (and a RectTransform covering the screen).
    Canvas* CreateCanvas(std::string name, int sortOrder = 0);
    // "name" finds the first active object of that name anywhere (loaded scene first, then
    // persistent objects); "a/b/c" walks from a root named a (inactive ones included).
    GameObject* Find(std::string_view nameOrPath) const;
    // All objects with the name, active or not.
    std::vector<GameObject*> FindAll(std::string_view name) const;
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Moves the object's root into the persistent scene: it survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // --- scenes
    SceneManager& Scenes() { return scenes_; }
    void RegisterScene(std::string name, SceneManager::Builder builder);
    // Loads at the end of the current frame (or of the next Step when called between
    // frames). False for an unknown name.
    bool LoadScene(std::string_view name);
    // Runs a load now, between frames (used at start-up).
    bool LoadSceneNow(std::string_view name);
    Scene& ActiveScene() const { return *scene_; }
    Scene& PersistentScene() const { return *persistent_; }
    // Called after every scene load with the new scene's name.
    void OnSceneLoaded(std::function<void(const std::string&)> callback);

    // --- time and frames
    const Time& GetTime() const { return time_; }
    // Wall-clock seconds since the engine was made, read now (GetTime() holds the value at the
    // start of the current frame, which is stale between frames after a stall).
    double RealtimeNow() const;
    // Replaces the wall clock (seconds since start); tests simulate time away with it.
    void SetWallClock(std::function<double()> clock) { wallClock_ = std::move(clock); }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    // One frame of dt unscaled seconds.
    void Step(float dt = 1.0f / 60.0f);
    // Draws the frame to the renderer (nothing when it does not draw).
    void Draw();
    // Brings canvases to the screen size and runs pending layout rebuilds.
    void PrepareLayout();

    // --- layout
    // Queues the object's subtree for the next layout pass (once, however often asked).
    void MarkLayoutForRebuild(GameObject* object);
    // Rebuilds the layout controllers under the object now (children first), then whatever
    // that asked for in turn.
    void RebuildLayoutNow(GameObject* object);

    // --- services
    TweenManager& Tweens() { return *tweens_; }
    EventSystem& Events() { return *events_; }
    SpriteRegistry& Sprites() { return *sprites_; }
    SceneDrawer& Drawer() { return *drawer_; }
    // The camera the world draws through: the first active one, or null.
    Camera* MainCamera() const;

    // --- bookkeeping used by objects and components
    uint64_t NextId() { return nextId_++; }
    void MarkStructureChanged() {
        structureChanged_ = true;
        drawOrderChanged_ = true;
    }
    void MarkDrawOrderChanged() { drawOrderChanged_ = true; }
    // True once since the last call when objects, components, order or activity changed.
    bool TakeDrawOrderChanged();

private:
    void RebuildLiveList();
    void EndOfFrame();
    void FlushDestroys();
    void RunDestroyCallbacks(GameObject& object);
    void ForgetTweens(GameObject& object);
    void SwapScene(const std::string& name);
    void RebuildUnder(GameObject& object);
    void RunLayoutRebuilds();

    static constexpr int kLayoutRounds = 16;

    Renderer* renderer_ = nullptr;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    float screenDpi_ = 0.0f;
    uint64_t nextId_ = 1;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    SceneManager scenes_;
    std::vector<std::function<void(const std::string&)>> sceneLoaded_;

    Time time_;
    std::chrono::steady_clock::time_point startedAt_;
    std::function<double()> wallClock_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<SpriteRegistry> sprites_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<FontLibrary> fonts_;
    bool fontsTried_ = false;
    uint64_t textGeneration_ = 1;
    std::unique_ptr<GlyphAtlas> atlas_;

    // In hierarchy order, for the passes: components not started yet, and those whose Update
    // or LateUpdate was not found to be the empty default.
    std::vector<Component*> starting_;
    std::vector<Component*> updating_;
    std::vector<Component*> lateUpdating_;
    bool structureChanged_ = true;
    bool drawOrderChanged_ = true;
    bool inFrame_ = false;
    std::vector<WeakRef<GameObject>> destroyObjects_;
    std::vector<WeakRef<Component>> destroyComponents_;
    std::vector<WeakRef<GameObject>> layoutDirty_;
    bool rebuilding_ = false;
};

}  // namespace mw
