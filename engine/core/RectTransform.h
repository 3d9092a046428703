#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;

// An interface rectangle, y up, in canvas units, laid out in its parent's rectangle:
// the anchors (fractions of the parent, min and max) give a reference area; the rectangle's
// size is that area's size plus sizeDelta; the pivot (a fraction of the rectangle) sits at
// anchoredPosition from the anchor reference point. Scale applies around the pivot to the
// rectangle and everything under it. Results are cached behind a dirty flag. A change of size
// or scale is told at once to the layout controllers that may depend on it: this object's,
// its parent's (a child's size) and those below whose size follows this one (see
// LayoutController::Change); a move tells nobody.
class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 LocalScale() const { return scale_; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    // The rectangle's size in the parent's units; with separated anchors only the
    // difference to the anchor area goes to sizeDelta.
    void SetSize(Vec2 size);
    // Edges as offsets from the anchor area's corners (bottom-left and top-right).
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Fill the parent: anchors 0..1, no offsets.
    void Stretch();
    // Anchors and pivot at one point of the parent (e.g. {0.5, 0.5}), with a fixed size.
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

    // The rectangle in the parent's space.
    const Rect& LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    // The rectangle in canvas units (scales of the ancestors applied).
    Rect CanvasRect() const;
    // A point of this rectangle's space in canvas units, and back.
    Vec2 ToCanvas(Vec2 local) const;
    Vec2 FromCanvas(Vec2 canvas) const;
    // Combined scale from this space to canvas units.
    Vec2 CanvasScale() const;

    // Set by the canvas: the root rectangle (canvas units).
    void SetRootRect(const Rect& rect);
    // Marks this rectangle and every one below it stale.
    void MarkDirty();
    // Marks it stale and tells the layouts that its size may have changed (after a move to
    // another parent, say).
    void NotifyResized();

private:
    void Recompute() const;
    void Moved();

    GameObject& owner_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 scale_{1.0f, 1.0f};
    bool isRoot_ = false;
    Rect rootRect_;

    mutable bool dirty_ = true;
    mutable Rect local_;
    mutable Vec2 origin_;  // canvas position of this space's (0,0)
    mutable Vec2 canvasScale_{1, 1};
};

}  // namespace mw
