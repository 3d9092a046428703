#pragma once

#include <memory>

#include "engine/draw/Graphic.h"
#include "engine/draw/Sprite.h"

namespace mw {

// An interface image: a sprite (or a plain colour when there is none) filling its rectangle.
// Filled images show fillAmount of the sprite, from the left or from the bottom.
class UIImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Bottom };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    // Keeps the sprite's aspect, centred in the rectangle.
    bool preserveAspect = false;

    void DrawGraphic(DrawContext& ctx) override;
};

}  // namespace mw
