/*
 * Draws a sprite as one quad: a box around the pivot is taken through the world transform and then
 * to the screen. DrawWorld paints the base and then the material's masks with the same DrawSprite.
 * WorldBounds builds its box with the same pivot arithmetic, so both must change together or hits
 * drift from the picture.
 */
#include "engine/draw/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

void SpriteRenderer::DrawSprite(DrawContext& ctx, const Sprite& s, Color tint) const {
    Vec2 size = s.WorldSize();
    // A size of 2 by 1 with a centred pivot gives lo (-1, -0.5) and hi (1, 0.5).
    Vec2 lo = {-s.pivot.x * size.x, -s.pivot.y * size.y};
    Vec2 hi = lo + size;
    const Affine& m = GetTransform().World();
    Rect uv = s.uv;
    // Mirrors by starting at the far edge with a negative width: {0, 0, 1, 1} becomes {1, 0, -1,
    // 1}.
    if (flipX) {
        uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
    }
    if (flipY) {
        uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
    }
    if (m.b == 0.0f && m.c == 0.0f) {
        // Not rotated: whole pixels with a steady size, so a moving sprite is not resampled
        // each time its edges cross pixel boundaries.
        Vec2 a = ctx.WorldToScreen(m.Apply({lo.x, hi.y}));
        Vec2 b = ctx.WorldToScreen(m.Apply({hi.x, lo.y}));
        float w = std::round(std::fabs(b.x - a.x)), h = std::round(std::fabs(b.y - a.y));
        // Edges at 10.4 and 20.6 give width 10, and so do 10.7 and 20.9; rounding each edge by
        // itself would give 11, then 10.
        Rect dest{std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y)), w, h};
        // min and fabs lose the sign of a negative scale, so the mirroring is put back through uv.
        // Together with flipX the two cancel out.
        if (m.a < 0.0f) {
            uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
        }
        if (m.d < 0.0f) {
            uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
        }
        ctx.batch.DrawQuad(s.texture.get(), dest, uv, tint);
        return;
    }
    // Top left, top right, bottom right, bottom left on screen.
    Vec2 corners[4] = {
        ctx.WorldToScreen(m.Apply({lo.x, hi.y})), ctx.WorldToScreen(m.Apply({hi.x, hi.y})),
        ctx.WorldToScreen(m.Apply({hi.x, lo.y})), ctx.WorldToScreen(m.Apply({lo.x, lo.y}))};
    ctx.batch.DrawQuad(s.texture.get(), corners, uv, tint);
}

void SpriteRenderer::DrawWorld(DrawContext& ctx) {
    if (!sprite) {
        return;
    }
    Color base = color;
    if (material) {
        base = base * material->GetColor(Material::kMainColor);
    }
    DrawSprite(ctx, *sprite, base);
    if (material) {
        for (const auto& layer : material->Layers()) {
            if (layer.mask) {
                // Tinted from color, not base, so the main colour does not tint the layers.
                DrawSprite(ctx, *layer.mask, color * material->GetColor(layer.colorProperty));
            }
        }
    }
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (!sprite) {
        return std::nullopt;
    }
    Vec2 size = sprite->WorldSize();
    Vec2 lo = {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
    Vec2 hi = lo + size;
    const Affine& m = GetTransform().World();
    Vec2 p[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    // Takes the upright box around the four corners, so a unit square turned 45 degrees is about
    // 1.41 wide and its empty corners count as inside.
    Vec2 mn = p[0], mx = p[0];
    for (const Vec2& q : p) {
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    return Rect::FromMinMax(mn, mx);
}

}  // namespace mw
