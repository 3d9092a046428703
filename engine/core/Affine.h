/*
 * Builds, applies, composes and inverts 2D affine transforms.
 */
#pragma once

#include <cmath>

#include "engine/math/Vec2.h"

namespace mw {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine Make(Vec2 position, float degrees, Vec2 scale) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        // Scales, then rotates, then moves: with position (5, 0), 90 degrees and scale (2, 1), the
        // point (1, 0) lands on (5, 2).
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This after o: (this * o)(p) = this(o(p)).
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A scale of 0 on an axis cannot be undone; the result is the identity.
        if (det == 0.0f) {
            return {};
        }
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is chosen so that (tx, ty) maps back to the origin.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace mw
