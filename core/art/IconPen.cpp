/*
 * Runs an icon's drawing callback on a fresh canvas and bakes a canvas into a sprite, both at
 * IconArt::kScale, so 128 units take 256 pixels and the two steps agree on size.
 */
#include "core/art/IconPen.h"

#include "core/art/IconArt.h"
#include "engine/draw/ShapeBaker.h"

namespace mw {

std::vector<Vec2> IconPen::Points(std::initializer_list<Vec2> pts, float s) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) {
        out.push_back(p * s);
    }
    return out;
}

PixelCanvas IconPen::DrawCanvas(const Draw& draw) {
    const int px = static_cast<int>(IconArt::kSize * IconArt::kScale);
    PixelCanvas canvas(px, px);
    draw(canvas, IconArt::kScale);
    return canvas;
}

std::shared_ptr<const Sprite> IconPen::Bake(Renderer* renderer, const PixelCanvas& canvas) {
    ShapeBaker baker(renderer, IconArt::kScale);
    return baker.FromCanvas(canvas);
}

}  // namespace mw
