#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/PixelCanvas.h"
#include "race_view/art/HoundLook.h"
#include "race_view/art/HoundPose.h"

namespace mw {

class Font;

// Draws the racing hound: a side view facing right with its coat (color1), racing blanket
// (color2) carrying its number in the inverse colour, and collar (color3).
class HoundArt {
public:
    static constexpr int kGallopFrames = 12;
    // Baked at twice the size shown, so it stays crisp.
    static constexpr float kScale = 2.0f;
    // Texture pixels per world unit: the race camera shows 1634 units over a 1080-pixel
    // reference screen.
    static constexpr float kPixelsPerUnit = kScale * 1080.0f / 1634.0f;

    // The sprite pivot: the tip of the nose over the ground line, so the hound's position is
    // where its nose is.
    static Vec2 Pivot();

    // One picture of the hound (frame counts in the gallop only). numberFont draws the blanket
    // number (none without it).
    static PixelCanvas Draw(const HoundLook& look, HoundPose pose, int frame,
                            const Font* numberFont, float scale = kScale);
};

}  // namespace mw
