#pragma once

#include "core/art/TrackGeometry.h"

namespace mw {

class Engine;

// How finely art is baked for the screen it is shown on. Art has a full density, about twice
// what a 1080-pixel-high screen shows, for large screens; smaller screens bake it at exactly
// the density they show. Textures cost the square of the density, so a 720-pixel screen keeps
// about a ninth of the pixels, and sprites drawn at one texel per pixel need no scaled copies.
class ArtDetail {
public:
    static constexpr float kReferenceHeight = 1080.0f;
    // The race camera's pixels per world unit on a 1080-pixel-high screen.
    static constexpr float kRaceShown = kReferenceHeight / TrackGeometry::kViewHeight;
    // The screen scale moves in steps of 90 pixels of height, so a window resized by a few
    // pixels keeps its art.
    static constexpr float kStep = 1.0f / 12.0f;
    static constexpr float kMinScale = 0.25f;

    // The screen's height over the reference, rounded up to a step; 0 without a drawing
    // renderer (nothing is baked then, sprites carry only their size).
    static float ScreenScale(const Engine& engine);
    static float ScreenScaleForHeight(int screenHeight);
    // The density to bake art of full density `density` that a 1080-pixel screen shows at
    // `shown1080` pixels per unit: what this screen shows, but never above the full density.
    static float Bake(const Engine& engine, float density, float shown1080 = kRaceShown);
};

}  // namespace mw
