/*
 * Stateless helpers that change a rectangle's pivot, anchors or size and express its position
 * relative to the nearest ancestor that has one.
 */
#include "ui/UIRect.h"

#include "engine/core/GameObject.h"

namespace mw {

void UIRect::SetPivotInPlace(RectTransform& rect, Vec2 pivot) {
    Vec2 old = rect.Pivot();
    if (old == pivot) {
        return;
    }
    // The corner stays where it is when the position moves by sizeDelta (not the size: the
    // anchor area's share moves with the pivot by itself).
    Vec2 delta = rect.SizeDelta();
    rect.SetPivot(pivot);
    // With sizeDelta 100 x 40, going from pivot (0, 0) to (0.5, 0.5) moves the position by (50,
    // 20).
    rect.SetAnchoredPosition(rect.AnchoredPosition() + delta.Scale(pivot - old));
}

void UIRect::PinTopLeft(RectTransform& rect) {
    // Read first, because the size depends on the anchors. Once both anchors share a point,
    // sizeDelta equals the size.
    Vec2 size = rect.Size();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
}

RectTransform* UIRect::ParentRect(const GameObject& object) {
    for (GameObject* p = object.Parent(); p; p = p->Parent()) {
        if (RectTransform* r = p->GetRect()) {
            return r;
        }
    }
    return nullptr;
}

Rect UIRect::RelativeToParentPivot(const GameObject& object) {
    RectTransform* rect = object.GetRect();
    if (!rect) {
        return {};
    }
    Rect r = rect->LocalRect();
    if (RectTransform* parent = ParentRect(object)) {
        const Rect& pr = parent->LocalRect();
        // The pivot is a fraction of the rectangle: a 200-wide parent starting at 0 with pivot 0.5
        // gives 100, so a child at 30 comes out at -70.
        Vec2 pivot = pr.Min() + pr.Size().Scale(parent->Pivot());
        r.x -= pivot.x;
        r.y -= pivot.y;
    }
    return r;
}

Vec2 UIRect::ScaledSize(const RectTransform& rect) {
    return rect.Size().Scale(rect.LocalScale());
}

void UIRect::SetWidth(RectTransform& rect, float width) {
    rect.SetSize({width, rect.Size().y});
}

void UIRect::SetHeight(RectTransform& rect, float height) {
    rect.SetSize({rect.Size().x, height});
}

}  // namespace mw
