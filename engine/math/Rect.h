/*
 * A rectangle value type for bounds, clipping and point tests.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vec2.h"

namespace mw {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        // The minimum edges belong to the rectangle and the maximum edges do not, so a point on
        // the border of two adjoining rectangles is in just one.
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    constexpr bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    constexpr bool operator==(const Rect&) const = default;

    // Corners in the wrong order give a negative size, which Empty() reports as empty.
    static constexpr Rect FromMinMax(Vec2 mn, Vec2 mx) {
        return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    constexpr Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        // Without overlap the size is clamped to 0: spans 0..10 and 20..30 give x0 = 20, x1 = 10
        // and w = 0.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace mw
