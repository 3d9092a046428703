#pragma once

#include <functional>
#include <memory>

#include "engine/draw/Sprite.h"
#include "engine/math/Color.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

class Renderer;

// Bakes shapes drawn with PixelCanvas into sprites at start. Sizes are the shown size; the
// pixels are baked at `scale` times that (2 by default, so they stay crisp), and sprites of
// rounded rectangles carry nine-slice borders so one bake serves any panel size.
class ShapeBaker {
public:
    explicit ShapeBaker(Renderer* renderer, float scale = 2.0f)
        : renderer_(renderer), scale_(scale) {}

    // A rounded rectangle, filled, with an optional outline (width 0: none).
    std::shared_ptr<const Sprite> RoundedRect(Vec2 size, float radius, const Paint& fill,
                                              Color outline = Color::Clear(),
                                              float outlineWidth = 0.0f);
    // Only the outline of a rounded rectangle.
    std::shared_ptr<const Sprite> RoundedFrame(Vec2 size, float radius, float width, Color color);
    std::shared_ptr<const Sprite> Circle(float radius, const Paint& fill,
                                         Color outline = Color::Clear(), float outlineWidth = 0.0f);
    std::shared_ptr<const Sprite> Polygon(Vec2 size, std::span<const Vec2> points,
                                          const Paint& fill);
    // Anything: draw into a canvas of size*scale pixels (the function gets the scale).
    std::shared_ptr<const Sprite> Custom(Vec2 size,
                                         const std::function<void(PixelCanvas&, float)>& draw);
    // A sprite from a finished canvas (pixels per unit stays 100 unless set after).
    std::shared_ptr<const Sprite> FromCanvas(const PixelCanvas& canvas, SliceBorders border = {});

private:
    void MakeCells(const PixelCanvas& canvas, const SliceBorders& border, Sprite& sprite) const;

    Renderer* renderer_;
    float scale_;
};

}  // namespace mw
