/*
 * Bakes two plain sheets for the sky and picks the weather tint from a number.
 */
#include "race_view/art/SkyArt.h"

#include "core/art/ArtBake.h"

namespace mw {

std::shared_ptr<const Sprite> SkyArt::Day(Engine& engine) {
    // Narrow and tall: the gradient only runs vertically; the horizon sits at the bottom.
    ArtBake::Sheet sheet{"HD/sky-day", 1.0f / 64.0f, 1.0f, 512.0f, 0.5f, 0.5f};
    return ArtBake::Get(engine, sheet, [](ArtPen& pen) {
        // The box overshoots the sheet on every side, so no edge stays uncovered.
        pen.Box(-0.1f, -0.1f, 0.2f, 1.1f, pen.VGrad(1.0f, kTop, 0.28f, kBottom));
    });
}

std::shared_ptr<const Sprite> SkyArt::Tint(Engine& engine) {
    ArtBake::Sheet sheet{"HD/sky-tint", 1.0f, 1.0f, 4.0f, 0.5f, 0.5f};
    return ArtBake::Get(engine, sheet, [](ArtPen& pen) { pen.Canvas().Clear(Color::White()); });
}

// The limits are inclusive and tested in rising order: 15 is grey, 30 orange, 45 clear. Negative
// values count as night.
Color SkyArt::TintFor(int skyType) {
    if (skyType <= 14) {
        return {0.02f, 0.0f, 0.4f, 0.5f};
    }
    if (skyType <= 29) {
        return {0.8f, 0.8f, 0.8f, 0.35f};
    }
    if (skyType <= 44) {
        return {1.0f, 0.5f, 0.0f, 0.35f};
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace mw
