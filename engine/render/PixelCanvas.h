#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

class Renderer;
class Texture;

// What a shape is filled with: one colour, or a two-colour linear or radial gradient (colours
// are interpolated premultiplied, so fading to transparent does not darken).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from = Color::White();
    Color to = Color::White();
    Vec2 start;           // linear: where `from` is; radial: the centre
    Vec2 end;             // linear: where `to` is
    float radius = 0.0f;  // radial: where `to` is reached

    Paint() = default;
    Paint(Color c) : from(c), to(c) {}  // NOLINT: a colour is a paint
    static Paint Linear(Vec2 start, Color from, Vec2 end, Color to);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
    Color At(Vec2 p) const;
};

// A CPU RGBA8 image (straight alpha) with anti-aliased drawing, used to bake the game's art
// into textures at start. Shapes are rasterised with exact area coverage; overlapping parts
// of one shape (e.g. the segments of a polyline) are filled once (non-zero rule).
// Coordinates are pixels, origin top left, y down; pixel (x, y) covers [x, x+1) x [y, y+1).
class PixelCanvas {
public:
    PixelCanvas(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }
    // The pixel as a colour; clear outside the canvas.
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);

    void Clear(Color c = Color::Clear());

    void FillRect(const Rect& r, const Paint& paint);
    void StrokeRect(const Rect& r, float width, const Paint& paint);
    void FillRoundedRect(const Rect& r, float radius, const Paint& paint);
    void StrokeRoundedRect(const Rect& r, float radius, float width, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
    void StrokeEllipse(Vec2 centre, Vec2 radii, float width, const Paint& paint);
    // Any simple or self-crossing polygon, convex or not.
    void FillPolygon(std::span<const Vec2> points, const Paint& paint);
    // Outline with round joins.
    void StrokePolygon(std::span<const Vec2> points, float width, const Paint& paint);
    // Thick lines with round caps and joins.
    void DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint);
    void DrawPolyline(std::span<const Vec2> points, float width, const Paint& paint);
    // A stadium: the segment a-b widened by radius on every side.
    void FillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint);
    // Fills several closed contours as one shape (non-zero rule): holes are contours wound
    // the other way.
    void FillContours(std::span<const std::vector<Vec2>> contours, const Paint& paint);

    // Draws src over this canvas with its top left at (x, y), every pixel multiplied by tint.
    void Composite(const PixelCanvas& src, int x, int y, Color tint = Color::White());
    // Draws a soft shadow of src's alpha (blurred by about `blur` pixels, in colour `color`)
    // with src's top left at (x, y) + offset. Draw the shape itself afterwards.
    void DrawShadow(const PixelCanvas& src, int x, int y, Vec2 offset, float blur, Color color);
    // Blurs every channel (premultiplied) with a three-pass box blur of about `radius` px.
    void Blur(float radius);

    std::shared_ptr<Texture> ToTexture(Renderer& renderer) const;

private:
    void FillPath(std::span<const std::vector<Vec2>> contours, const Paint& paint);
    void Blend(int x, int y, Color c, float coverage);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::vector<float> scratch_;  // coverage accumulation, reused between shapes
};

}  // namespace mw
