/*
 * Converts between world space, with y up, and screen pixels, with y down. The conversions share
 * the pixel viewport and one pixels-per-unit factor, so WorldToScreen and ScreenToWorld undo each
 * other for the same screen size.
 */
#include "engine/core/Camera.h"

#include "engine/core/GameObject.h"

namespace mw {

Rect Camera::PixelViewport(int screenWidth, int screenHeight) const {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // A bottom-half viewport (y 0, h 0.5) on a screen 1080 high starts at pixel row 540.
    return {viewport.x * w, (1.0f - viewport.y - viewport.h) * h, viewport.w * w, viewport.h * h};
}

float Camera::PixelsPerUnit(int screenWidth, int screenHeight) const {
    Rect vp = PixelViewport(screenWidth, screenHeight);
    // Height alone sets the scale: 1080 pixels with halfHeight 5 give 108 per unit. The fallback
    // of 1 avoids dividing by zero.
    return halfHeight > 0 ? vp.h / (2.0f * halfHeight) : 1.0f;
}

Vec2 Camera::WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const {
    Rect vp = PixelViewport(screenWidth, screenHeight);
    float ppu = PixelsPerUnit(screenWidth, screenHeight);
    Vec2 d = world - GetTransform().Position();
    return {vp.x + vp.w * 0.5f + d.x * ppu, vp.y + vp.h * 0.5f - d.y * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const {
    Rect vp = PixelViewport(screenWidth, screenHeight);
    float ppu = PixelsPerUnit(screenWidth, screenHeight);
    Vec2 c = GetTransform().Position();
    return {c.x + (screen.x - vp.x - vp.w * 0.5f) / ppu,
            c.y - (screen.y - vp.y - vp.h * 0.5f) / ppu};
}

Rect Camera::VisibleWorld(int screenWidth, int screenHeight) const {
    Rect vp = PixelViewport(screenWidth, screenHeight);
    float ppu = PixelsPerUnit(screenWidth, screenHeight);
    Vec2 c = GetTransform().Position();
    float hw = vp.w / ppu * 0.5f, hh = vp.h / ppu * 0.5f;
    return {c.x - hw, c.y - hh, hw * 2, hh * 2};
}

}  // namespace mw
