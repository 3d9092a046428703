/*
 * Fits a flex container into the parent's rectangle by choosing its direction, setting its
 * thickness across the flow, letting it find its own length, and then scaling and placing the
 * result. The order matters, since each step uses sizes left by the one before. Notices only set
 * due_ and request a pass; Fit does the work there.
 */
#include "ui/QLResponsiveFlex.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/UIRect.h"

namespace mw {

void QLResponsiveFlex::Start() {
    Request();
}

void QLResponsiveFlex::OnEnable() {
    Request();
}

void QLResponsiveFlex::Request() {
    due_ = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void QLResponsiveFlex::OnLayoutChanged(unsigned changes) {
    if (!placing_ && (changes & (kParentSize | kChildren | kChildSizes))) {
        Request();
    }
}

void QLResponsiveFlex::RebuildLayout() {
    if (due_ && IsActiveAndEnabled()) {
        Fit();
    }
}

void QLResponsiveFlex::Fit() {
    // Cleared before the checks, so a parent without a size does not cause retries; its next
    // resize requests a new fit.
    due_ = false;
    QLFlexContainer* container = flex.Get();
    RectTransform* own = GetRect();
    RectTransform* parent = UIRect::ParentRect(Owner());
    RectTransform* rect = container ? container->GetRect() : nullptr;
    if (!own || !parent || !rect) {
        return;
    }
    const Vec2 room = parent->Size();
    if (room.x <= 0 || room.y <= 0) {
        return;
    }
    placing_ = true;
    // With rowAspect 1.5 a room of 800 by 600 becomes a column, because a row would need a width
    // of 900.
    row_ = room.x >= room.y * rowAspect;
    container->horizontal = row_;
    container->resizeSelf = true;
    // Across the flow the container is as thick as its thickest section.
    float across = 0;
    GameObject& holder = container->Owner();
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
        GameObject* c = holder.Child(i);
        if (!c->ActiveSelf() || c->DestroyPending() || !c->GetRect() ||
            !c->GetComponent<QLFlexChild>()) {
            continue;
        }
        const Vec2 s = UIRect::ScaledSize(*c->GetRect());
        across = std::max(across, row_ ? s.y : s.x);
    }
    UIRect::PinTopLeft(*rect);
    rect->SetLocalScale({1, 1});
    if (row_) {
        UIRect::SetHeight(*rect, across + container->paddingTop + container->paddingBottom);
    } else {
        UIRect::SetWidth(*rect, across + container->paddingLeft + container->paddingRight);
    }
    // The layout runs at once because the resulting size is read just below. If an enclosing flex
    // container is due, LayoutChildren returns early and this flag keeps the layout pending.
    container->needsLayout = true;
    container->LayoutChildren();
    // The container keeps a gap after its last section; it is not part of what is shown.
    Vec2 size = rect->Size();
    if (row_) {
        size.x = std::max(0.0f, size.x - container->spacing);
    } else {
        size.y = std::max(0.0f, size.y - container->spacing);
    }
    // A row of 1000 by 500 in a room of 800 by 600 gets min(1, 0.8, 1.2) = 0.8. It shows as 800 by
    // 400 and is placed at y -100. A column ignores the height here, as it may be longer than the
    // room.
    float scale = size.x > 0 ? std::min(1.0f, room.x / size.x) : 1.0f;
    if (row_ && size.y > 0) {
        scale = std::min(scale, room.y / size.y);
    }
    rect->SetLocalScale({scale, scale});
    const Vec2 shown{size.x * scale, size.y * scale};
    rect->SetAnchoredPosition({(room.x - shown.x) / 2, -std::max(0.0f, room.y - shown.y) / 2});
    own->SetSizeDelta({room.x, std::max(room.y, shown.y)});
    placing_ = false;
}

}  // namespace mw
