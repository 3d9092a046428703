/*
 * Maps world points and lengths to target pixels, through the camera if there is one.
 */
#include "engine/draw/DrawContext.h"

#include "engine/core/Camera.h"

namespace mw {

Vec2 DrawContext::WorldToScreen(Vec2 world) const {
    if (!camera) {
        // Without a camera the world origin is the screen centre: on an 800x600 target, (10, 20)
        // lands at (410, 280).
        return {world.x + screenWidth * 0.5f, screenHeight * 0.5f - world.y};
    }
    return camera->WorldToScreen(world, screenWidth, screenHeight);
}

float DrawContext::PixelsPerUnit() const {
    return camera ? camera->PixelsPerUnit(screenWidth, screenHeight) : 1.0f;
}

}  // namespace mw
