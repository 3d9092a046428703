/*
 * Bakes a drawn picture into a sprite once and hands out the registered one afterwards. The spec's
 * name is the only key, so a second spec under the same name gets the first picture.
 */
#include "race_view/art/ArtBake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/render/Renderer.h"

namespace mw {

std::shared_ptr<const Sprite> ArtBake::Get(Engine& engine, const Spec& spec, const Draw& draw) {
    SpriteRegistry& sprites = engine.Sprites();
    if (auto found = sprites.Get(spec.name)) {
        return found;
    }
    // Rounded up so that no part of a pixel is cut off: 33 units at density 1.5 make 50 pixels,
    // not 49.
    const int w = std::max(1, static_cast<int>(std::ceil(spec.width * spec.density)));
    const int h = std::max(1, static_cast<int>(std::ceil(spec.height * spec.density)));
    Renderer* renderer = engine.GetRenderer();
    auto sprite = std::make_shared<Sprite>();
    if (renderer && renderer->Draws()) {
        PixelCanvas canvas(w, h);
        draw(canvas, spec.density);
        ShapeBaker baker(renderer, spec.density);
        *sprite = *baker.FromCanvas(canvas);
    } else {
        sprite->size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // These fields are set after the bake, which overwrites the whole sprite.
    sprite->pixelsPerUnit = spec.density * spec.scaleUnit;
    sprite->pivot = {spec.pivotX, spec.pivotY};
    sprite->name = spec.name;
    sprites.Add(spec.name, sprite);
    return sprite;
}

}  // namespace mw
