#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Renderer;
class SpriteBatch;
class WorldRenderer;
struct DrawContext;

// Draws the engine's scene and answers pointer hit tests in the same order: world renderers
// by sorting order (ties in hierarchy order), then canvases by sort order, each in hierarchy
// order with its opacity groups and clip masks. The ordered lists are cached and rebuilt only
// when objects, components, activity or sorting orders changed.
class SceneDrawer {
public:
    struct Hit {
        GameObject* object = nullptr;
        bool onInterface = false;
        Vec2 canvasPoint;  // for interface hits
        Vec2 worldPoint;   // for world hits
    };

    explicit SceneDrawer(Engine& engine);
    ~SceneDrawer();

    void Draw(Renderer& renderer);
    // The topmost object under a screen point (interface above world), or none.
    Hit HitTest(Vec2 screenPoint);
    // Drops what refers to the current renderer (before it changes).
    void ReleaseTextures();
    // Draw calls of the last frame.
    int LastDrawCalls() const { return lastDrawCalls_; }
    // Used when there is no camera.
    Color clearColor = Color::Black();

private:
    void Refresh();
    void DrawTree(GameObject& object, DrawContext& ctx);
    void HitTree(GameObject& object, Vec2 point, const Rect& clip, Graphic*& hit);

    Engine& engine_;
    std::unique_ptr<SpriteBatch> batch_;
    Renderer* batchRenderer_ = nullptr;
    std::vector<WorldRenderer*> world_;
    std::vector<Canvas*> canvases_;
    int lastDrawCalls_ = 0;
};

}  // namespace mw
