#pragma once

#include "core/art/HoundLook.h"
#include "core/art/HoundPose.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelCanvas.h"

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
    // The picture in reference pixels: the rig's box with room for the tail streaming out
    // behind and the head stretching forward.
    static constexpr float kMarginLeft = 14.0f;
    static constexpr float kCanvasWidth = 184.0f;
    static constexpr float kCanvasHeight = 104.0f;
    // The hound's position in the rig: over the withers on the ground line. Placed there, all
    // eight in their boxes fit on screen, and the nose reaches the line some 45 world units
    // (about one frame at racing speed) before the position does.
    static constexpr float kPivotX = 110.0f;

    // The sprite pivot, as a fraction of the picture from its bottom left.
    static Vec2 Pivot();
    // Where a point of the pose's rig lands in its picture, in reference pixels.
    static Vec2 CanvasPoint(HoundPose pose, int frame, Vec2 rigPoint);

    // One picture of the hound (frame counts in the gallop only). numberFont draws the blanket
    // number (none without it).
    static PixelCanvas Draw(const HoundLook& look, HoundPose pose, int frame,
                            const Font* numberFont, float scale = kScale);
};

}  // namespace mw
