/*
 * Draws a panel in one of three ways, after turning its canvas rectangle into target pixels. No
 * sprite gives a plain coloured quad, a sprite with separate cell textures gives up to nine quads,
 * and a sprite with one texture gives a sliced triangle mesh. The vertex and index buffers are
 * members refilled on each mesh draw, so their storage is reused.
 */
#include "engine/draw/NineSlicePanel.h"

#include <cmath>

#include "engine/render/NineSlice.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

void NineSlicePanel::DrawGraphic(DrawContext& ctx) {
    Rect r = ctx.CanvasToScreen(CanvasRect());
    if (r.Empty()) {
        return;
    }
    if (!sprite) {
        ctx.batch.DrawQuad(nullptr, r, {0, 0, 1, 1}, color);
        return;
    }
    if (sprite->cells[4] || sprite->cells[0]) {
        DrawCells(ctx, r);
        return;
    }
    vertices_.clear();
    indices_.clear();
    // Built in white because the panel's colour is passed to DrawTriangles below.
    NineSlice::Build(static_cast<int>(sprite->size.x), static_cast<int>(sprite->size.y),
                     sprite->border, r, borderScale * ctx.canvasScale, Color::White(), vertices_,
                     indices_, fillCenter);
    // The sprite may be a region of a larger texture: map its 0..1 uvs into the region.
    const Rect& uv = sprite->uv;
    bool region = uv != Rect{0, 0, 1, 1};
    for (Vertex& v : vertices_) {
        if (region) {
            // With a region starting at u 0.5 and 0.25 wide, a vertex at u 0.5 moves to 0.625.
            v.uv = {uv.x + v.uv.x * uv.w, uv.y + v.uv.y * uv.h};
        }
        // Whole pixels: the software rasteriser leaves seams between cells at fractions.
        v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
    ctx.batch.DrawTriangles(sprite->texture.get(), vertices_, indices_, color);
}

void NineSlicePanel::DrawCells(DrawContext& ctx, const Rect& r) {
    SliceBorders d = NineSlice::FitBorders(sprite->border, r, borderScale * ctx.canvasScale);
    // Whole pixels, so neighbouring cells meet exactly.
    auto px = [](float v) { return std::round(v); };
    // Neighbouring cells share these four edges, so rounding can't open a gap: a left border of
    // 8.4 on a panel at x 10 ends one column and starts the next at 18.
    const float xs[4] = {px(r.x), px(r.x + d.left), px(r.x + r.w - d.right), px(r.x + r.w)};
    const float ys[4] = {px(r.y), px(r.y + d.top), px(r.y + r.h - d.bottom), px(r.y + r.h)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Texture* cell = sprite->cells[static_cast<size_t>(row * 3 + col)].get();
            // Columns or rows that rounding or tight borders leave without width or height are
            // skipped, as are missing cells.
            if (!cell || (row == 1 && col == 1 && !fillCenter) || xs[col + 1] <= xs[col] ||
                ys[row + 1] <= ys[row]) {
                continue;
            }
            ctx.batch.DrawQuad(cell,
                               Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}),
                               {0, 0, 1, 1}, color);
        }
    }
}

}  // namespace mw
