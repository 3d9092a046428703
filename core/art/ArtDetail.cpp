/*
 * Chooses the bake density from the renderer's height.
 */
#include "core/art/ArtDetail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace mw {

float ArtDetail::ScreenScale(const Engine& engine) {
    const Renderer* renderer = engine.GetRenderer();
    if (!renderer || !renderer->Draws()) {
        return 0.0f;
    }
    return ScreenScaleForHeight(renderer->Height());
}

float ArtDetail::ScreenScaleForHeight(int screenHeight) {
    // A height of 768 is 8.53 steps, rounded up to 9, so 0.75. The small subtraction keeps 720,
    // exactly 8 steps, from reaching 9 through float error.
    const float scale = static_cast<float>(std::max(screenHeight, 1)) / kReferenceHeight;
    // Rounded up: art baked coarser than it is shown would look soft.
    return std::max(kMinScale, std::ceil(scale / kStep - 1e-4f) * kStep);
}

float ArtDetail::Bake(const Engine& engine, float density, float shown1080) {
    const float scale = ScreenScale(engine);
    // Scale 0 means no drawing, and the full density then sets the sprite's size.
    return scale > 0.0f ? std::min(density, shown1080 * scale) : density;
}

}  // namespace mw
