/*
 * Draws an interface image as one quad, or none when the screen rectangle is empty or the fill is
 * zero. The rectangle is first shrunk to the sprite's aspect if asked, then cut to the fill
 * amount, so a fill is a share of the fitted picture and not of the original rectangle.
 */
#include "engine/draw/UIImage.h"

#include <algorithm>

#include "engine/render/SpriteBatch.h"

namespace mw {

void UIImage::DrawGraphic(DrawContext& ctx) {
    Rect r = ctx.CanvasToScreen(CanvasRect());
    if (r.Empty()) {
        return;
    }
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    if (sprite && preserveAspect) {
        float aspect = sprite->Aspect();
        // A rectangle wider than the sprite keeps its height and is narrowed: 200 by 100 with
        // aspect 1 gives w = 100 and moves x by 50.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
        } else {
            float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
        }
    }
    if (type == Type::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) {
            return;
        }
        if (sprite && sprite->texture && f < 1.0f) {
            // The whole picture under a clip: every fill of one size then draws from the same
            // scaled copy, where a cut picture would be scaled again for each share.
            Rect shown = r;
            if (fillOrigin == FillOrigin::Left) {
                shown.w *= f;
            } else {
                // Screen y grows downwards, so a fill from the bottom drops the top part: height
                // 80 at f = 0.25 cuts 60 and leaves the lower 20.
                const float cut = r.h * (1.0f - f);
                shown = {r.x, r.y + cut, r.w, r.h - cut};
            }
            ctx.batch.PushClip(shown);
            ctx.batch.DrawQuad(sprite->texture.get(), r, uv, color);
            ctx.batch.PopClip();
            return;
        }
        // Reached without a texture or at a full fill. Rectangle and uv are cut by the same share,
        // which keeps the picture unstretched.
        if (fillOrigin == FillOrigin::Left) {
            r.w *= f;
            uv.w *= f;
        } else {
            float cut = r.h * (1.0f - f);
            r = {r.x, r.y + cut, r.w, r.h - cut};
            uv = {uv.x, uv.y + uv.h * (1.0f - f), uv.w, uv.h * f};
        }
    }
    ctx.batch.DrawQuad(sprite ? sprite->texture.get() : nullptr, r, uv, color);
}

}  // namespace mw
