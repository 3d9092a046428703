#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

class Renderer;
class Sprite;

// What the item and message icons are drawn with: a picture drawn at a scale into a canvas of
// IconArt's size, points in 128-unit icon space, and the bake of a canvas into a sprite.
class IconPen {
public:
    using Draw = std::function<void(PixelCanvas&, float)>;

    // The dark brown of outlines.
    static constexpr Color kInk = Color::FromRGB(0x2A1E16);

    static Vec2 P(float x, float y, float s) { return {x * s, y * s}; }
    static std::vector<Vec2> Points(std::initializer_list<Vec2> pts, float s);
    // A canvas of the icon's size in pixels with the picture drawn at IconArt::kScale.
    static PixelCanvas DrawCanvas(const Draw& draw);
    static std::shared_ptr<const Sprite> Bake(Renderer* renderer, const PixelCanvas& canvas);
};

}  // namespace mw
