#pragma once

#include <memory>

#include "engine/draw/Material.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/WorldRenderer.h"
#include "engine/math/Color.h"

namespace mw {

// A sprite in the world at its object's transform (size from the sprite's pixels per unit),
// tinted by color and by the material's "_Color"; the material's layers draw over it, each
// in its own colour property.
class SpriteRenderer : public WorldRenderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    std::shared_ptr<Material> material;
    bool flipX = false;
    bool flipY = false;

    void DrawWorld(DrawContext& ctx) override;
    std::optional<Rect> WorldBounds() const override;

private:
    void DrawSprite(DrawContext& ctx, const Sprite& s, Color tint) const;
};

}  // namespace mw
