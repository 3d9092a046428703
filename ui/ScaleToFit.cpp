/*
 * Fits the box around the shown children into the own rectangle by changing the object's scale,
 * then shifts the children to align that box. Measure writes the box into the public fields, and
 * SetBoth and Align read it from there, so it is measured again after each step that makes it
 * stale.
 */
#include "ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/UIRect.h"

namespace mw {

void ScaleToFit::OnEnable() {
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void ScaleToFit::OnLayoutChanged(unsigned changes) {
    if (!placing_ && (changes & (kOwnSize | kChildren | kChildSizes))) {
        GetEngine().MarkLayoutForRebuild(&Owner());
    }
}

void ScaleToFit::RebuildLayout() {
    if (IsActiveAndEnabled()) {
        SetBoth();
    }
}

void ScaleToFit::Measure() {
    RectTransform* rect = GetRect();
    Vec2 scale = rect ? rect->LocalScale() : Vec2{1, 1};
    xMin = yMin = xMax = yMax = 0;
    bool first = true;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        GameObject* child = Owner().Child(i);
        if (!child->ActiveInHierarchy() || !child->GetRect()) {
            continue;
        }
        Rect r = UIRect::RelativeToParentPivot(*child);
        // Scaled by the object's own scale so the box compares directly with its rectangle. This
        // keeps repeated fits stable: once content fits, the factor comes out as 1.
        Vec2 lo = r.Min().Scale(scale);
        Vec2 hi = r.Max().Scale(scale);
        // A box whose x bounds are both 0, such as one from an empty child at the pivot, is
        // replaced by the next child rather than merged.
        if (first || (xMin == 0 && xMax == 0)) {
            xMin = lo.x;
            yMin = lo.y;
            xMax = hi.x;
            yMax = hi.y;
            first = false;
        } else {
            xMin = std::min(xMin, lo.x);
            yMin = std::min(yMin, lo.y);
            xMax = std::max(xMax, hi.x);
            yMax = std::max(yMax, hi.y);
        }
    }
    contentWidth = xMax - xMin;
    contentHeight = yMax - yMin;
}

void ScaleToFit::SetBoth() {
    RectTransform* rect = GetRect();
    if (!rect) {
        return;
    }
    Log::Info(Owner().Name());
    placing_ = true;
    Vec2 own = rect->Size();
    Measure();
    // A one-time move: the flag is cleared here, so later passes leave it out.
    if (moveToCorner) {
        moveToCorner = false;
        for (size_t i = 0; i < Owner().ChildCount(); ++i) {
            if (RectTransform* cr = Owner().Child(i)->GetRect()) {
                cr->SetAnchoredPosition(cr->AnchoredPosition() - Vec2{xMin, yMin});
            }
        }
    }
    if (own.x > 0 && own.y > 0 && contentWidth > 0 && contentHeight > 0) {
        // The larger ratio makes both sides fit. Content of 400 by 100 in 200 by 100 gives 2,
        // which halves the scale; a factor below 1 enlarges.
        float f = std::max(contentWidth / own.x, contentHeight / own.y);
        if (f != 1) {
            rect->SetLocalScale(rect->LocalScale() / f);
        }
    }
    Measure();
    Align();
    placing_ = false;
}

void ScaleToFit::Align() {
    // Also keeps the index within the nine-entry tables below.
    if (alignment < 0 || alignment > 8) {
        return;
    }
    RectTransform* rect = GetRect();
    Vec2 own = rect->Size();
    // Column: 0 left, 1 centre, 2 right; row: 0 bottom, 1 middle, 2 top.
    static constexpr int kCol[9] = {1, 0, 1, 2, 0, 2, 0, 1, 2};
    static constexpr int kRow[9] = {1, 2, 2, 2, 1, 1, 0, 0, 0};
    float tx = kCol[alignment] == 0   ? 0
               : kCol[alignment] == 1 ? (own.x - contentWidth) / 2
                                      : own.x - contentWidth;
    float ty = kRow[alignment] == 0   ? 0
               : kRow[alignment] == 1 ? (own.y - contentHeight) / 2
                                      : own.y - contentHeight;
    Vec2 scale = rect->LocalScale();
    // Children are positioned in units before scaling, so the distance is divided by the scale: to
    // rise 25 at scale 0.5, a child moves 50. Hidden children move as well and keep their place
    // relative to the others.
    Vec2 move{scale.x != 0 ? (tx - xMin) / scale.x : 0, scale.y != 0 ? (ty - yMin) / scale.y : 0};
    if (move != Vec2{}) {
        for (size_t i = 0; i < Owner().ChildCount(); ++i) {
            if (RectTransform* cr = Owner().Child(i)->GetRect()) {
                cr->SetAnchoredPosition(cr->AnchoredPosition() + move);
            }
        }
    }
    Measure();
}

}  // namespace mw
