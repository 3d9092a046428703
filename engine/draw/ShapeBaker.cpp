/*
 * Rasterizes shapes into a pixel canvas and wraps the result as a sprite. Each shape method
 * converts its sizes to pixels with scale_, rounds the canvas up to whole pixels (at least one),
 * draws, and passes the canvas to FromCanvas, which makes the texture. The rounded rectangles also
 * pass borders, and these make FromCanvas cut the picture into cells through MakeCells. Without a
 * renderer a sprite still gets its size and borders, but no textures.
 */
#include "engine/draw/ShapeBaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace mw {

// Needs a renderer, which FromCanvas checks before calling. The arrays hold the grid lines: 100
// pixels with borders of 20 give 0, 20, 80, 100, so columns of 20, 60 and 20.
void ShapeBaker::MakeCells(const PixelCanvas& canvas, const SliceBorders& border,
                           Sprite& sprite) const {
    const int w = canvas.Width(), h = canvas.Height();
    const int xs[4] = {0, static_cast<int>(border.left), w - static_cast<int>(border.right), w};
    const int ys[4] = {0, static_cast<int>(border.top), h - static_cast<int>(border.bottom), h};
    std::vector<uint8_t> pixels;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int cw = xs[col + 1] - xs[col], ch = ys[row + 1] - ys[row];
            // A row or column without extent leaves its cells null, as when two borders meet in
            // the middle.
            if (cw <= 0 || ch <= 0) {
                continue;
            }
            pixels.resize(static_cast<size_t>(cw) * ch * 4);
            for (int y = 0; y < ch; ++y) {
                // Copied row by row because a canvas row is w pixels long and a cell row only cw,
                // at four bytes a pixel.
                const uint8_t* src =
                    &canvas.Pixels()[(static_cast<size_t>(ys[row] + y) * w + xs[col]) * 4];
                std::copy(src, src + cw * 4, &pixels[static_cast<size_t>(y) * cw * 4]);
            }
            sprite.cells[static_cast<size_t>(row * 3 + col)] =
                renderer_->CreateTexture(cw, ch, pixels.data());
        }
    }
}

std::shared_ptr<const Sprite> ShapeBaker::FromCanvas(const PixelCanvas& canvas,
                                                     SliceBorders border) {
    auto sprite = std::make_shared<Sprite>();
    // Counts baked pixels, not the shown size: a shape 50 wide at scale 2 gets a size of 100. The
    // borders are in the same pixels.
    sprite->size = {static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())};
    sprite->border = border;
    if (renderer_) {
        sprite->texture = canvas.ToTexture(*renderer_);
        if (border.left > 0 || border.top > 0 || border.right > 0 || border.bottom > 0) {
            MakeCells(canvas, border, *sprite);
        }
    }
    return sprite;
}

std::shared_ptr<const Sprite> ShapeBaker::Custom(
    Vec2 size, const std::function<void(PixelCanvas&, float)>& draw) {
    PixelCanvas canvas(std::max(1, static_cast<int>(std::ceil(size.x * scale_))),
                       std::max(1, static_cast<int>(std::ceil(size.y * scale_))));
    // The callback gets a canvas already enlarged, so it must multiply its own coordinates by the
    // scale.
    draw(canvas, scale_);
    return FromCanvas(canvas);
}

std::shared_ptr<const Sprite> ShapeBaker::RoundedRect(Vec2 size, float radius, const Paint& fill,
                                                      Color outline, float outlineWidth) {
    PixelCanvas canvas(std::max(1, static_cast<int>(std::ceil(size.x * scale_))),
                       std::max(1, static_cast<int>(std::ceil(size.y * scale_))));
    Rect r{0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())};
    float rad = radius * scale_;
    canvas.FillRoundedRect(r, rad, fill);
    if (outlineWidth > 0.0f && outline.a > 0.0f) {
        float w = outlineWidth * scale_;
        // The path runs half a stroke inside the edge, with the radius reduced to match, so a
        // centred stroke ends at the canvas edge: width 4 on 100 pixels runs from 2 to 98.
        canvas.StrokeRoundedRect({w * 0.5f, w * 0.5f, r.w - w, r.h - w},
                                 std::max(0.0f, rad - w * 0.5f), w, outline);
    }
    // Capped at half of each side so opposite borders never overlap: a radius of 16 on 100 by 20
    // pixels gives min(17, 50, 10) = 10.
    float b = std::floor(std::min({rad + 1.0f, r.w * 0.5f, r.h * 0.5f}));
    return FromCanvas(canvas, {b, b, b, b});
}

std::shared_ptr<const Sprite> ShapeBaker::RoundedFrame(Vec2 size, float radius, float width,
                                                       Color color) {
    PixelCanvas canvas(std::max(1, static_cast<int>(std::ceil(size.x * scale_))),
                       std::max(1, static_cast<int>(std::ceil(size.y * scale_))));
    float w = width * scale_, rad = radius * scale_;
    Rect r{w * 0.5f, w * 0.5f, canvas.Width() - w, canvas.Height() - w};
    canvas.StrokeRoundedRect(r, std::max(0.0f, rad - w * 0.5f), w, color);
    // Adds the whole stroke width to the radius, again capped at half of each side, so a radius of
    // 16 with a stroke of 4 gives 20.
    float b = std::floor(std::min({rad + w, canvas.Width() * 0.5f, canvas.Height() * 0.5f}));
    return FromCanvas(canvas, {b, b, b, b});
}

std::shared_ptr<const Sprite> ShapeBaker::Circle(float radius, const Paint& fill, Color outline,
                                                 float outlineWidth) {
    int d = std::max(1, static_cast<int>(std::ceil(radius * 2.0f * scale_)));
    PixelCanvas canvas(d, d);
    // Centre and radius come from the rounded diameter, so the disc fills its canvas: 20.8 pixels
    // become 21, drawn with radius 10.5.
    Vec2 c{d * 0.5f, d * 0.5f};
    canvas.FillCircle(c, d * 0.5f, fill);
    if (outlineWidth > 0.0f && outline.a > 0.0f) {
        float w = outlineWidth * scale_;
        canvas.StrokeCircle(c, d * 0.5f - w * 0.5f, w, outline);
    }
    return FromCanvas(canvas);
}

std::shared_ptr<const Sprite> ShapeBaker::Polygon(Vec2 size, std::span<const Vec2> points,
                                                  const Paint& fill) {
    PixelCanvas canvas(std::max(1, static_cast<int>(std::ceil(size.x * scale_))),
                       std::max(1, static_cast<int>(std::ceil(size.y * scale_))));
    std::vector<Vec2> scaled;
    scaled.reserve(points.size());
    for (Vec2 p : points) {
        // The points are in shown units from the canvas origin and need the same scale as the
        // canvas.
        scaled.push_back(p * scale_);
    }
    canvas.FillPolygon(scaled, fill);
    return FromCanvas(canvas);
}

}  // namespace mw
