#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

// An orthographic camera at its object's world position. halfHeight is half the world height
// it shows; the viewport is a fraction of the screen (origin bottom left, like world space).
// The first active camera is the one the world is drawn through.
class Camera : public Component {
public:
    float halfHeight = 5.0f;
    Rect viewport{0, 0, 1, 1};
    Color background = Color::FromRGB(0x8ED1F2);

    // The viewport in screen pixels (origin top left, y down).
    Rect PixelViewport(int screenWidth, int screenHeight) const;
    // Screen pixels per world unit.
    float PixelsPerUnit(int screenWidth, int screenHeight) const;
    Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const;
    Vec2 ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const;
    // The world area in view.
    Rect VisibleWorld(int screenWidth, int screenHeight) const;
};

}  // namespace mw
