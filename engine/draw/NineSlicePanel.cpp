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
    vertices_.clear();
    indices_.clear();
    NineSlice::Build(static_cast<int>(sprite->size.x), static_cast<int>(sprite->size.y),
                     sprite->border, r, borderScale * ctx.canvasScale, Color::White(), vertices_,
                     indices_, fillCenter);
    // The sprite may be a region of a larger texture: map its 0..1 uvs into the region.
    const Rect& uv = sprite->uv;
    bool region = uv != Rect{0, 0, 1, 1};
    for (Vertex& v : vertices_) {
        if (region) {
            v.uv = {uv.x + v.uv.x * uv.w, uv.y + v.uv.y * uv.h};
        }
        // Whole pixels: the software rasteriser leaves seams between cells at fractions.
        v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
    ctx.batch.DrawTriangles(sprite->texture.get(), vertices_, indices_, color);
}

}  // namespace mw
