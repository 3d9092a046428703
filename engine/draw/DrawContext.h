#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

class Camera;
class Engine;
class SpriteBatch;

// What a component needs to draw itself: the batch, the camera mapping for world objects and
// the canvas mapping for interface objects (canvas units, y up, to target pixels, y down).
struct DrawContext {
    Engine& engine;
    SpriteBatch& batch;
    int screenWidth = 0;
    int screenHeight = 0;
    const Camera* camera = nullptr;
    float canvasScale = 1.0f;  // target pixels per canvas unit
    Rect clip;                 // what can still show, target pixels (the screen, or a mask)

    Vec2 WorldToScreen(Vec2 world) const;
    float PixelsPerUnit() const;
    Vec2 CanvasToScreen(Vec2 p) const {
        return {p.x * canvasScale, static_cast<float>(screenHeight) - p.y * canvasScale};
    }
    Vec2 ScreenToCanvas(Vec2 s) const {
        return {s.x / canvasScale, (static_cast<float>(screenHeight) - s.y) / canvasScale};
    }
    // A canvas rectangle (y up) as a target rectangle (y down).
    Rect CanvasToScreen(const Rect& r) const {
        return {r.x * canvasScale, static_cast<float>(screenHeight) - (r.y + r.h) * canvasScale,
                r.w * canvasScale, r.h * canvasScale};
    }
};

}  // namespace mw
