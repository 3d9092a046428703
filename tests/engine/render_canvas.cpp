/*
 * Draws shapes on small PixelCanvas images and compares the resulting pixels with plain geometry.
 * Edge pixels are judged by how much of them a shape covers, and whole shapes by comparing their
 * summed alpha with the exact area. Pixel (x, y) spans x to x + 1 and y to y + 1, so its centre
 * lies at a half coordinate, which many of the expected values depend on. Later tests cover
 * gradients, shadows, blending and shapes that cross the border.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/PixelCanvas.h"

namespace mw {
namespace {

// Reads the fourth byte of a four-byte pixel, rows stored one after another. There is no range
// check, so x and y must lie on the canvas.
int Alpha(const PixelCanvas& c, int x, int y) {
    return c.Pixels()[(static_cast<size_t>(y) * c.Width() + x) * 4 + 3];
}

// Adds up coverage in units of whole pixels, so for an opaque shape drawn once the sum is its
// area: two half-covered pixels count as one.
double TotalAlpha(const PixelCanvas& c) {
    double sum = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            sum += Alpha(c, x, y) / 255.0;
    return sum;
}

TEST(PixelCanvasTest, CircleIsAntiAliasedWithTheRightArea) {
    PixelCanvas c(40, 40);
    c.FillCircle({20, 20}, 9.5f, Color::White());
    EXPECT_EQ(Alpha(c, 20, 20), 255);  // centre
    EXPECT_EQ(Alpha(c, 1, 1), 0);      // outside
    EXPECT_EQ(Alpha(c, 30, 20), 0);
    // The edge at x = 29.5 halves pixel 29.
    EXPECT_NEAR(Alpha(c, 29, 19), 128, 12);
    // The left edge is at 20 - 9.5 = 10.5, which cuts pixel 10 in half just as the right edge cuts
    // pixel 29.
    EXPECT_NEAR(Alpha(c, 10, 20), 128, 12);
    EXPECT_NEAR(TotalAlpha(c), std::numbers::pi * 9.5 * 9.5, 1.0);
}

TEST(PixelCanvasTest, RectangleEdgesCoverPartialPixels) {
    PixelCanvas c(10, 4);
    // Spans x = 2.5 to 6.5, so pixels 2 and 6 are half covered, about 128 of 255, and those
    // between are full.
    c.FillRect({2.5f, 0, 4, 4}, Color(1, 0, 0));
    EXPECT_EQ(Alpha(c, 1, 1), 0);
    EXPECT_NEAR(Alpha(c, 2, 1), 128, 1);
    EXPECT_EQ(Alpha(c, 4, 1), 255);
    EXPECT_NEAR(Alpha(c, 6, 1), 128, 1);
    EXPECT_EQ(Alpha(c, 7, 1), 0);
    EXPECT_EQ(c.At(4, 1), Color(1, 0, 0));
}

TEST(PixelCanvasTest, ConcavePolygonsAndStrokesLeaveTheirHolesEmpty) {
    // A "U": the notch between the arms stays clear.
    PixelCanvas u(30, 30);
    const Vec2 shape[] = {{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}};
    u.FillPolygon(shape, Color::White());
    EXPECT_EQ(Alpha(u, 5, 5), 255);
    EXPECT_EQ(Alpha(u, 15, 10), 0);
    EXPECT_EQ(Alpha(u, 25, 5), 255);
    // The full 30 by 30 square less the 10 by 20 notch.
    EXPECT_NEAR(TotalAlpha(u), 900 - 200, 1.0);

    PixelCanvas ring(40, 40);
    ring.StrokeCircle({20, 20}, 12, 4, Color::White());
    EXPECT_EQ(Alpha(ring, 20, 20), 0);
    EXPECT_EQ(Alpha(ring, 20, 8), 255);  // on the ring at the top
    // A stroke is centred on its radius: 12 with a width of 4 covers 10 to 14, so the area is the
    // difference of two discs.
    EXPECT_NEAR(TotalAlpha(ring), std::numbers::pi * (14.0 * 14 - 10.0 * 10), 2.0);

    PixelCanvas frame(20, 20);
    frame.StrokeRoundedRect({4, 4, 12, 12}, 3, 2, Color::White());
    EXPECT_EQ(Alpha(frame, 10, 10), 0);
    // The stroke of width 2 lies half on each side of the edge at y = 4, covering 3 to 5 and so
    // all of pixel row 4.
    EXPECT_EQ(Alpha(frame, 10, 4), 255);
    EXPECT_EQ(Alpha(frame, 1, 1), 0);
}

TEST(PixelCanvasTest, PolylineJointsAreNotPaintedTwice) {
    PixelCanvas c(40, 40);
    const Vec2 pts[] = {{5, 5}, {30, 5}, {30, 30}};
    // Half-transparent paint makes any overlap visible: a joint blended twice would reach 0.75,
    // about 191, instead of 128.
    c.DrawPolyline(pts, 6, Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(Alpha(c, 30, 5), 128, 1);  // the joint
    EXPECT_NEAR(Alpha(c, 15, 5), 128, 1);
    EXPECT_EQ(Alpha(c, 15, 15), 0);
    // Round caps: the cap reaches 3 px beyond the end point.
    EXPECT_GT(Alpha(c, 3, 5), 100);
    // The cap ends at x = 5 - 3 = 2, exactly where pixel 1 stops.
    EXPECT_EQ(Alpha(c, 1, 5), 0);
}

TEST(PixelCanvasTest, GradientsInterpolateWithoutDarkeningTowardsClear) {
    PixelCanvas c(101, 1);
    c.FillRect({0, 0, 101, 1},
               Paint::Linear({0.5f, 0}, Color(1, 0, 0), {100.5f, 0}, Color(0, 0, 1)));
    EXPECT_NEAR(c.At(0, 0).r, 1, 0.01f);
    EXPECT_NEAR(c.At(100, 0).b, 1, 0.01f);
    EXPECT_NEAR(c.At(50, 0).r, 0.5f, 0.01f);
    EXPECT_NEAR(c.At(50, 0).b, 0.5f, 0.01f);

    PixelCanvas fade(21, 21);
    fade.FillRect({0, 0, 21, 21},
                  Paint::Radial({10.5f, 10.5f}, 10, Color(1, 1, 0), Color::Clear()));
    // The centre of pixel 15 is 5 from the middle of a radius of 10, so alpha is half. Pixel (0,
    // 0) is about 14 away, past the end of the gradient.
    Color mid = fade.At(15, 10);
    EXPECT_NEAR(mid.r, 1, 0.01f);  // still yellow, only fainter
    EXPECT_NEAR(mid.g, 1, 0.01f);
    EXPECT_NEAR(mid.a, 0.5f, 0.03f);
    EXPECT_EQ(Alpha(fade, 0, 0), 0);
}

TEST(PixelCanvasTest, ShadowIsSoftAndCompositeTints) {
    PixelCanvas shape(40, 40);
    shape.FillRect({5, 5, 30, 30}, Color::White());
    PixelCanvas target(60, 60);
    // The shape's square ends at 35 in its own canvas. Placed at 10 and moved down by 4, its
    // shadow covers x = 15 to 45 and y = 19 to 49, with its middle at (30, 34).
    target.DrawShadow(shape, 10, 10, {0, 4}, 6, Color(0, 0, 0, 0.5f));
    // Full strength under the middle of the shape, fading past its edge, gone far away.
    const int under = Alpha(target, 30, 34), edge = Alpha(target, 30, 49);
    const int beyond = Alpha(target, 30, 52), out = Alpha(target, 30, 58);
    EXPECT_NEAR(under, 128, 2);
    EXPECT_NEAR(edge, 64, 8);  // the shadow's edge is at y = 49
    EXPECT_LT(beyond, edge);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(Alpha(target, 1, 1), 0);

    // Sampled before the shape is laid on top. Row 47 is below the shape, which ends at 45, but
    // still within its shadow.
    const Color shadowOnly = target.At(30, 47);
    target.Composite(shape, 10, 10, Color(1, 0, 0));
    EXPECT_EQ(target.At(30, 30), Color(1, 0, 0));
    EXPECT_EQ(target.At(30, 47), shadowOnly);  // outside the shape only the shadow shows
}

TEST(PixelCanvasTest, BlendsStraightAlphaAndMakesATexture) {
    PixelCanvas c(2, 1, Color(0, 0, 1, 0.5f));
    c.FillRect({0, 0, 2, 1}, Color(1, 0, 0, 0.5f));
    Color p = c.At(0, 0);
    // Alpha is 0.5 + 0.5 * 0.5 = 0.75. Colours are stored without alpha multiplied in, so red is
    // 0.5 / 0.75 and blue 0.25 / 0.75.
    EXPECT_NEAR(p.a, 0.75f, 0.01f);
    EXPECT_NEAR(p.r, 2.0f / 3.0f, 0.01f);
    EXPECT_NEAR(p.b, 1.0f / 3.0f, 0.01f);

    NullRenderer r;
    auto t = c.ToTexture(r);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 2);
}

TEST(PixelCanvasTest, ShapesOffTheCanvasAreClipped) {
    PixelCanvas c(10, 10);
    c.FillCircle({0, 0}, 5, Color::White());
    c.FillCapsule({-20, 9}, {30, 9}, 1, Color::White());
    c.FillCircle({500, 500}, 5, Color::White());
    // A radius that is not a number must paint nothing; the total below would reveal any stray
    // pixels.
    c.FillEllipse({5, 5}, {NAN, 3}, Color::White());
    EXPECT_EQ(Alpha(c, 0, 0), 255);
    EXPECT_EQ(Alpha(c, 9, 5), 0);
    EXPECT_EQ(Alpha(c, 5, 9), 255);
    // A quarter of the circle is on the canvas, and the capsule leaves a band 10 wide and 2 high.
    // They don't overlap, so their areas simply add.
    EXPECT_NEAR(TotalAlpha(c), std::numbers::pi * 25 / 4 + 20, 1.5);
}

// Edges that run down to the left border from inside: rounding of the clamped edge must never
// write left of a row (the sanitizers see it if it does).
TEST(PixelCanvasTest, EdgesCrossingTheLeftBorderStayInsideTheRow) {
    PixelCanvas c(48, 48);
    // The fixed start value makes each run draw the same shapes, so a failure can be repeated.
    uint32_t state = 12345;
    auto next = [&](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a fraction from 0 up to just under 1, and a float
        // holds 24 bits exactly.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 20000; ++i) {
        // The first point is inside and the second left of x = 0, so the edge joining them crosses
        // the border in every shape. Heights stay below 48 to keep the rows valid.
        const std::vector<Vec2> shape{{next(0.1f, 40), next(0, 47)},
                                      {next(-9, -0.01f), next(0, 47.9f)},
                                      {next(-9, 40), next(0, 47.9f)}};
        c.FillPolygon(shape, Color(1, 1, 1, 0.01f));
    }
    // This only confirms that paint reached the leftmost column, built up from many faint layers.
    EXPECT_GT(Alpha(c, 0, 24), 0);
}

}  // namespace
}  // namespace mw
