#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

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
}  // namespace

void RectTransform::Changed() {
    MarkDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) {
        return;
    }
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) {
        return;
    }
    sizeDelta_ = v;
    Changed();
}
void RectTransform::SetLocalScale(Vec2 v) {
    if (v == scale_) {
        return;
    }
    scale_ = v;
    Changed();
}

void RectTransform::SetSize(Vec2 size) {
    RectTransform* parent = ParentRect(owner_);
    Vec2 parentSize = isRoot_ ? rootRect_.Size() : (parent ? parent->Size() : Vec2{});
    Vec2 area = (anchorMax_ - anchorMin_).Scale(parentSize);
    SetSizeDelta(size - area);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    // offsetMin = anchoredPosition - sizeDelta*pivot, offsetMax = offsetMin + sizeDelta.
    sizeDelta_ = offsetMax - offsetMin;
    anchoredPosition_ = offsetMin + sizeDelta_.Scale(pivot_);
    Changed();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Changed();
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Changed();
}

void RectTransform::SetRootRect(const Rect& rect) {
    if (isRoot_ && rect == rootRect_) {
        return;
    }
    isRoot_ = true;
    rootRect_ = rect;
    Changed();
}

void RectTransform::MarkDirty() {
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
    Rect pr = parent ? parent->LocalRect() : Rect{};
    Vec2 aMin = pr.Min() + pr.Size().Scale(anchorMin_);
    Vec2 aMax = pr.Min() + pr.Size().Scale(anchorMax_);
    Vec2 size = (aMax - aMin) + sizeDelta_;
    Vec2 pivotPos = aMin + (aMax - aMin).Scale(pivot_) + anchoredPosition_;
    Vec2 mn = pivotPos - size.Scale(pivot_);
    local_ = {mn.x, mn.y, size.x, size.y};
    Vec2 po = parent ? parent->origin_ : Vec2{};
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
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

}  // namespace mw
