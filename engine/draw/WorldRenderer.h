#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/draw/DrawContext.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

// Base of everything drawn in the world through the camera. World renderers draw in
// ascending sorting order, ties in hierarchy order, before any canvas.
class WorldRenderer : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // Takes pointer hits inside its bounds (interface hits come first).
    bool raycastTarget = true;

    virtual void DrawWorld(DrawContext& ctx) = 0;
    // The world-space box it covers, if it has one (for hit tests).
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }

private:
    int sortingOrder_ = 0;
};

}  // namespace mw
