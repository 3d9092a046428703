/*
 * Supplies the default rectangle, hit test and size measure that drawn interface components
 * inherit, and passes size changes on to layouts.
 */
#include "engine/draw/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayoutController.h"
#include "engine/core/RectTransform.h"

namespace mw {

Rect Graphic::CanvasRect() const {
    RectTransform* rect = GetRect();
    return rect ? rect->CanvasRect() : Rect{};
}

bool Graphic::HitTest(Vec2 canvasPoint) const {
    Rect r = CanvasRect();
    // Edges count as inside, so two rectangles that touch both report a hit on their shared edge.
    return canvasPoint.x >= r.x && canvasPoint.x <= r.x + r.w && canvasPoint.y >= r.y &&
           canvasPoint.y <= r.y + r.h;
}

// The width is ignored here; an override that wraps its content would use it.
Vec2 Graphic::PreferredSize(float) {
    RectTransform* rect = GetRect();
    return rect ? rect->Size() : Vec2{};
}

void Graphic::PreferredSizeChanged() {
    Owner().NotifyLayout(LayoutController::kContent);
    if (GameObject* parent = Owner().Parent()) {
        parent->NotifyLayout(LayoutController::kChildSizes);
    }
}

}  // namespace mw
