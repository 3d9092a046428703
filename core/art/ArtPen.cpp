/*
 * Converts shapes from art units to canvas pixels and passes them to PixelCanvas. Positions go
 * through P, which applies the origin and flips y; lengths are only multiplied by the density.
 */
#include "core/art/ArtPen.h"

#include <algorithm>

namespace mw {

void ArtPen::Box(float x0, float y0, float x1, float y1, const Paint& paint) {
    // The larger y is the top edge after the flip, so width and height come out positive. On a
    // canvas 100 high at density 2, Box(0, 0, 10, 5) fills 20 by 10 pixels at (0, 90).
    Vec2 a = P(std::min(x0, x1), std::max(y0, y1));
    Vec2 b = P(std::max(x0, x1), std::min(y0, y1));
    canvas_.FillRect(Rect{a.x, a.y, b.x - a.x, b.y - a.y}, paint);
}

void ArtPen::RoundBox(float x0, float y0, float x1, float y1, float radius, const Paint& paint) {
    Vec2 a = P(std::min(x0, x1), std::max(y0, y1));
    Vec2 b = P(std::max(x0, x1), std::min(y0, y1));
    canvas_.FillRoundedRect(Rect{a.x, a.y, b.x - a.x, b.y - a.y}, radius * d_, paint);
}

void ArtPen::Circle(float x, float y, float r, const Paint& paint) {
    canvas_.FillCircle(P(x, y), r * d_, paint);
}

void ArtPen::Ellipse(float x, float y, float rx, float ry, const Paint& paint) {
    canvas_.FillEllipse(P(x, y), {rx * d_, ry * d_}, paint);
}

void ArtPen::Poly(std::initializer_list<Vec2> points, const Paint& paint) {
    // The explicit vector selects the other overload; passing the list on would call this one
    // again.
    Poly(std::vector<Vec2>(points), paint);
}

void ArtPen::Poly(const std::vector<Vec2>& points, const Paint& paint) {
    std::vector<Vec2> px;
    px.reserve(points.size());
    for (Vec2 p : points) {
        px.push_back(P(p.x, p.y));
    }
    canvas_.FillPolygon(px, paint);
}

void ArtPen::Line(float x0, float y0, float x1, float y1, float width, const Paint& paint) {
    canvas_.DrawLine(P(x0, y0), P(x1, y1), width * d_, paint);
}

Paint ArtPen::VGrad(float yTop, Color top, float yBottom, Color bottom) const {
    // Both ends share x = 0, which keeps the gradient vertical.
    return Paint::Linear(P(0, yTop), top, P(0, yBottom), bottom);
}

}  // namespace mw
