/*
 * Turns anchors, pivot, position and size delta into a rectangle, plus an offset and scale that
 * map it to canvas space. Setters only store values, mark the cached results dirty down the tree
 * and, when a size or scale changes, tell the layout controllers concerned. Getters recompute on
 * demand, bringing the nearest ancestor rectangle up to date first. A root rectangle is given from
 * outside and ends that chain.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutController.h"

namespace mw {

namespace {
RectTransform* ParentRect(GameObject& owner) {
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) {
        if (RectTransform* r = p->GetRect()) {
            return r;
        }
    }
    return nullptr;
}

// Whether the rectangle's size follows its parent's (anchors apart on an axis).
bool FollowsParentSize(const RectTransform& r) {
    // One stretched axis is enough: anchors (0, 0) and (1, 0) differ only in x and still count.
    return r.AnchorMin().x != r.AnchorMax().x || r.AnchorMin().y != r.AnchorMax().y;
}

// The parent's size changed: every rectangle right below hears it, and those whose size
// follows pass it on down. Objects without a rectangle are looked through.
void TellChildrenOfResize(GameObject& object) {
    bool childResized = false;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* c = object.Child(i);
        RectTransform* r = c->GetRect();
        if (!r) {
            TellChildrenOfResize(*c);
            continue;
        }
        if (FollowsParentSize(*r)) {
            c->NotifyLayout(LayoutController::kOwnSize | LayoutController::kParentSize);
            childResized = true;
            TellChildrenOfResize(*c);
        } else {
            // Its size is fixed by its size delta, so nothing below it changes and the walk stops.
            c->NotifyLayout(LayoutController::kParentSize);
        }
    }
    if (childResized) {
        object.NotifyLayout(LayoutController::kChildSizes);
    }
}

}  // namespace

// Position and pivot leave the size alone, so no layout controller is told.
void RectTransform::Moved() {
    MarkDirty();
}

void RectTransform::NotifyResized() {
    // Dirty before the notices, so a controller that reads the rectangle while being told gets the
    // new size.
    MarkDirty();
    owner_.NotifyLayout(LayoutController::kOwnSize);
    if (GameObject* parent = owner_.Parent()) {
        parent->NotifyLayout(LayoutController::kChildSizes);
    }
    TellChildrenOfResize(owner_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Equal values send no notice, so a layout that writes the same result again does not trigger
    // further work.
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    NotifyResized();
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) {
        return;
    }
    pivot_ = v;
    Moved();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) {
        return;
    }
    anchoredPosition_ = v;
    Moved();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) {
        return;
    }
    sizeDelta_ = v;
    NotifyResized();
}
void RectTransform::SetLocalScale(Vec2 v) {
    if (v == scale_) {
        return;
    }
    scale_ = v;
    // What is below keeps its size in this space; only who measures this one hears of it.
    MarkDirty();
    owner_.NotifyLayout(LayoutController::kOwnSize);
    if (GameObject* parent = owner_.Parent()) {
        parent->NotifyLayout(LayoutController::kChildSizes);
    }
}

void RectTransform::SetSize(Vec2 size) {
    RectTransform* parent = ParentRect(owner_);
    Vec2 parentSize = isRoot_ ? rootRect_.Size() : (parent ? parent->Size() : Vec2{});
    // The part of the size that the anchors already give; the size delta supplies the rest. In an
    // 800 wide parent, anchors 0 to 1 and a wanted width of 300 give a delta of -500. The result
    // fits the parent's present size, and stretched anchors follow later changes.
    Vec2 area = (anchorMax_ - anchorMin_).Scale(parentSize);
    SetSizeDelta(size - area);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    // offsetMin = anchoredPosition - sizeDelta*pivot, offsetMax = offsetMin + sizeDelta.
    Vec2 size = offsetMax - offsetMin;
    // With pivot 0.5, offsets 10 and 110 give size 100 and position 60, and 60 - 50 is 10 again.
    Vec2 position = offsetMin + size.Scale(pivot_);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::Stretch() {
    SetAnchoredPosition({0, 0});
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
}

// One point serves as anchor and pivot, so position is the distance between that point of the
// parent and the same point of this rectangle. With (1, 1), position (-10, -10) and size (100, 50)
// in an 800 by 600 parent starting at 0, the minimum corner is (690, 540).
void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    SetPivot(anchorAndPivot);
    SetAnchoredPosition(position);
    SetAnchors(anchorAndPivot, anchorAndPivot);
    SetSizeDelta(size);
}

void RectTransform::SetRootRect(const Rect& rect) {
    if (isRoot_ && rect == rootRect_) {
        return;
    }
    isRoot_ = true;
    rootRect_ = rect;
    NotifyResized();
}

void RectTransform::MarkDirty() {
    // Stopping here relies on the rectangles below a dirty one being dirty too. Recompute keeps
    // that true by cleaning ancestors before descendants.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    // Rectangles below may sit under objects without one: walk the whole subtree.
    struct Walk {
        static void Down(GameObject& o) {
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                GameObject* c = o.Child(i);
                if (RectTransform* r = c->GetRect()) {
                    r->MarkDirty();
                } else {
                    Down(*c);
                }
            }
        }
    };
    Walk::Down(owner_);
}

void RectTransform::Recompute() const {
    if (!dirty_) {
        return;
    }
    if (isRoot_) {
        local_ = rootRect_;
        origin_ = {0, 0};
        canvasScale_ = scale_;
        dirty_ = false;
        return;
    }
    RectTransform* parent = ParentRect(owner_);
    // LocalRect also refreshes the parent's origin_ and canvasScale_, which are read directly
    // further down.
    Rect pr = parent ? parent->LocalRect() : Rect{};
    Vec2 aMin = pr.Min() + pr.Size().Scale(anchorMin_);
    Vec2 aMax = pr.Min() + pr.Size().Scale(anchorMax_);
    // On one axis, a parent from 0 to 800 with anchors 0.25 and 0.75 gives 200 and 600. A size
    // delta of -100 makes the size 300, pivot 0.5 sits at 400, and the rectangle starts at 250.
    Vec2 size = (aMax - aMin) + sizeDelta_;
    Vec2 pivotPos = aMin + (aMax - aMin).Scale(pivot_) + anchoredPosition_;
    Vec2 mn = pivotPos - size.Scale(pivot_);
    local_ = {mn.x, mn.y, size.x, size.y};
    Vec2 po = parent ? parent->origin_ : Vec2{};
    // The offset keeps the pivot still under scaling: pivot 100 and scale 2 in an unscaled parent
    // give origin -100, and -100 + 2 * 100 is 100.
    Vec2 ps = parent ? parent->canvasScale_ : Vec2{1, 1};
    // This space maps into the parent's by p -> pivot + scale*(p - pivot).
    origin_ = po + ps.Scale(pivotPos - pivotPos.Scale(scale_));
    canvasScale_ = ps.Scale(scale_);
    dirty_ = false;
}

const Rect& RectTransform::LocalRect() const {
    Recompute();
    return local_;
}

Vec2 RectTransform::ToCanvas(Vec2 local) const {
    Recompute();
    return origin_ + canvasScale_.Scale(local);
}

Vec2 RectTransform::FromCanvas(Vec2 canvas) const {
    Recompute();
    Vec2 d = canvas - origin_;
    // An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
    return {canvasScale_.x != 0 ? d.x / canvasScale_.x : 0.0f,
            canvasScale_.y != 0 ? d.y / canvasScale_.y : 0.0f};
}

Vec2 RectTransform::CanvasScale() const {
    Recompute();
    return canvasScale_;
}

Rect RectTransform::CanvasRect() const {
    Recompute();
    Vec2 a = ToCanvas(local_.Min());
    Vec2 b = ToCanvas(local_.Max());
    // A negative scale swaps the corners, so they are sorted: scale -1 with origin 0 maps 10 and
    // 30 to -10 and -30.
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

}  // namespace mw
