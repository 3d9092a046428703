#pragma once

#include <initializer_list>
#include <vector>

#include "engine/render/PixelCanvas.h"

namespace mw {

// Draws into a PixelCanvas in the art's own units: x to the right and y up from an origin
// (the canvas's bottom left unless moved), scaled by the bake density. Keeps the art code in
// the same terms as the world it is placed in.
class ArtPen {
public:
    ArtPen(PixelCanvas& canvas, float density, Vec2 origin = {0, 0})
        : canvas_(canvas), d_(density), origin_(origin) {}

    PixelCanvas& Canvas() { return canvas_; }
    float Density() const { return d_; }
    // A point in art units as canvas pixels.
    Vec2 P(float x, float y) const {
        return {(x - origin_.x) * d_, static_cast<float>(canvas_.Height()) - (y - origin_.y) * d_};
    }

    // Rectangle from (x0, y0) to (x1, y1), any corner order.
    void Box(float x0, float y0, float x1, float y1, const Paint& paint);
    void RoundBox(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
    void Circle(float x, float y, float r, const Paint& paint);
    void Ellipse(float x, float y, float rx, float ry, const Paint& paint);
    void Poly(std::initializer_list<Vec2> points, const Paint& paint);
    void Poly(const std::vector<Vec2>& points, const Paint& paint);
    void Line(float x0, float y0, float x1, float y1, float width, const Paint& paint);
    // A vertical gradient between two heights.
    Paint VGrad(float yTop, Color top, float yBottom, Color bottom) const;

private:
    PixelCanvas& canvas_;
    float d_;
    Vec2 origin_;
};

}  // namespace mw
