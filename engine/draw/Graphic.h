#pragma once

#include "engine/core/Component.h"
#include "engine/draw/DrawContext.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

// Base of everything drawn on a canvas. It draws in its object's RectTransform; with
// raycastTarget it takes pointer hits inside that rectangle.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Draws into the batch (the canvas walk has pushed opacity and clips already).
    virtual void DrawGraphic(DrawContext& ctx) = 0;
    // Whether a point in canvas units hits this graphic.
    virtual bool HitTest(Vec2 canvasPoint) const;
    // The rectangle in canvas units (empty without a RectTransform).
    Rect CanvasRect() const;
    // The size it would like at this width, for layouts that size to their content (a text:
    // its laid-out lines). One without a measure of its own likes the size it has.
    virtual Vec2 PreferredSize(float width);

protected:
    // Tells the layouts of its object (kContent) and of the parent (kChildSizes) that the
    // preferred size may have moved.
    void PreferredSizeChanged();
};

}  // namespace mw
