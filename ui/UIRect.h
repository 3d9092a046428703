#pragma once

#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;

// Small placement helpers the layout components share. A rectangle's coordinates live in its
// parent's space (the parent's rectangle coordinates); "relative to the parent's pivot" is
// what the layouts call a local position.
class UIRect {
public:
    // Changes the pivot without moving the rectangle.
    static void SetPivotInPlace(RectTransform& rect, Vec2 pivot);
    // Anchors and pivot at the parent's top-left corner, keeping the current size; the
    // anchored position then is the offset of the top-left corner from the parent's.
    static void PinTopLeft(RectTransform& rect);
    // The object's rectangle relative to its parent's pivot (its own coordinates when it has
    // no parent rectangle); an object without a rectangle gives an empty one.
    static Rect RelativeToParentPivot(const GameObject& object);
    // Rectangle size times scale: what a layout sees.
    static Vec2 ScaledSize(const RectTransform& rect);
    // The nearest ancestor's rectangle, or null.
    static RectTransform* ParentRect(const GameObject& object);
    // Width or height only, leaving the other alone.
    static void SetWidth(RectTransform& rect, float width);
    static void SetHeight(RectTransform& rect, float height);
};

}  // namespace mw
