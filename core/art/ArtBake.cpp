/*
 * Turns a drawing callback into a registered sprite and reuses it while its resolution still fits
 * the screen. ArtDetail picks the density, the callback paints through an ArtPen on an enlarged
 * canvas, and the middle is copied out for ShapeBaker.
 */
#include "core/art/ArtBake.h"

#include <algorithm>
#include <cmath>

#include "core/art/ArtDetail.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/render/Renderer.h"

namespace mw {

std::shared_ptr<const Sprite> ArtBake::Get(Engine& engine, const Sheet& sheet, const Draw& draw) {
    SpriteRegistry& sprites = engine.Sprites();
    const float density = ArtDetail::Bake(engine, sheet.density, sheet.shown1080);
    // Art baked for another screen size is baked again; holders of the old keep theirs.
    if (auto found = sprites.Get(sheet.name);
        found && found->pixelsPerUnit == density * sheet.scaleUnit) {
        return found;
    }
    // Rich text finds cash and tokens at sprite indices 0 and 1: they must be registered before
    // any race art, whichever screen bakes first.
    UiArt::Ensure(engine);
    // At least one pixel each way, and rounded up so that the art's far edge is not lost.
    const int w = std::max(1, static_cast<int>(std::ceil(sheet.width * density)));
    const int h = std::max(1, static_cast<int>(std::ceil(sheet.height * density)));
    Renderer* renderer = engine.GetRenderer();
    auto sprite = std::make_shared<Sprite>();
    if (renderer && renderer->Draws()) {
        // The margin is a fifth of the longer side, at least 4 pixels and at most 200 units plus 4
        // pixels: at density 1, a side of 2000 gets 204 rather than 400.
        const int pad = std::clamp(static_cast<int>(0.2f * static_cast<float>(std::max(w, h))), 4,
                                   static_cast<int>(200 * density) + 4);
        PixelCanvas padded(w + 2 * pad, h + 2 * pad);
        const float padUnits = static_cast<float>(pad) / density;
        // Moving the origin out by the margin puts (originX, originY) at the bottom left of the
        // cropped canvas.
        ArtPen pen(padded, density, {sheet.originX - padUnits, sheet.originY - padUnits});
        draw(pen);
        PixelCanvas canvas(w, h);
        for (int y = 0; y < h; ++y) {
            const uint8_t* src =
                &padded.Pixels()[(static_cast<size_t>(y + pad) * padded.Width() + pad) * 4];
            std::copy(src, src + static_cast<size_t>(w) * 4,
                      &canvas.Pixels()[static_cast<size_t>(y) * w * 4]);
        }
        ShapeBaker baker(renderer, density);
        *sprite = *baker.FromCanvas(canvas);
    } else {
        sprite->size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // The lookup above compares this product with ==, so both must be computed alike or the art
    // would be baked again on every call.
    sprite->pixelsPerUnit = density * sheet.scaleUnit;
    sprite->pivot = {sheet.pivotX, sheet.pivotY};
    sprite->name = sheet.name;
    sprites.Add(sheet.name, sprite);
    return sprite;
}

}  // namespace mw
