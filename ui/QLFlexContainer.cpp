/*
 * Lays children out in two passes: the first measures the fixed ones and adds up the grow values,
 * the second shares out the free space and places each child after the one before. A change only
 * sets needsLayout and requests an engine pass, which comes back through RebuildLayout. Nested
 * containers run from the outside in: an inner one holds back while its direct parent is due, and
 * the parent forces it at the end of its own layout.
 */
#include "ui/QLFlexContainer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/QLFlexChild.h"
#include "ui/UIRect.h"

namespace mw {

namespace {

// The shown children that take part in the layout, in order.
std::vector<QLFlexChild*> FlexChildren(GameObject& owner) {
    std::vector<QLFlexChild*> out;
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        GameObject* c = owner.Child(i);
        if (!c->ActiveSelf() || c->DestroyPending() || !c->GetRect()) {
            continue;
        }
        if (QLFlexChild* fc = c->GetComponent<QLFlexChild>(); fc && fc->Enabled()) {
            out.push_back(fc);
        }
    }
    return out;
}

}  // namespace

void QLFlexContainer::Start() {
    SetNeedsLayout();
}

void QLFlexContainer::OnEnable() {
    SetNeedsLayout();
}

void QLFlexContainer::OnLayoutChanged(unsigned changes) {
    constexpr unsigned kWatched = kOwnSize | kParent | kChildren | kChildSizes;
    if (!placing_ && (changes & kWatched)) {
        SetNeedsLayout();
    }
}

// A request made while the container is inactive is not lost: RebuildLayout then returns without
// clearing the flag.
void QLFlexContainer::SetNeedsLayout() {
    needsLayout = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void QLFlexContainer::RebuildLayout() {
    if (!needsLayout || !IsActiveAndEnabled() || !GetRect()) {
        return;
    }
    UIRect::SetPivotInPlace(*GetRect(), {0, 1});
    LayoutChildren();
}

Rect QLFlexContainer::GetContentArea() {
    RectTransform* rect = GetRect();
    Vec2 own = rect ? rect->Size() : Vec2{};
    // Height 100 with paddings 10 (top) and 20 (bottom) gives y -80 and h 70, so the top is at
    // -10. In a column, three children with spacing 5 then make h 60 and y -70, which leaves the
    // top in place.
    Rect area{paddingLeft, -own.y + paddingBottom, own.x - paddingLeft - paddingRight,
              own.y - paddingTop - paddingBottom};
    if (spacing != 0) {
        size_t n = FlexChildren(Owner()).size();
        float gaps = n > 0 ? spacing * static_cast<float>(n - 1) : 0.0f;
        if (horizontal) {
            area.w -= gaps;
        } else {
            area.h -= gaps;
            area.y += gaps;
        }
    }
    return area;
}

void QLFlexContainer::LayoutChildren() {
    RectTransform* rect = GetRect();
    if (!rect) {
        return;
    }
    if (GameObject* parent = Owner().Parent()) {
        QLFlexContainer* outer = parent->GetComponent<QLFlexContainer>();
        if (outer && outer->needsLayout && outer->IsActiveAndEnabled()) {
            return;
        }
    }
    placing_ = true;
    contentSize = {};
    contentContainerRect = GetContentArea();
    std::vector<QLFlexChild*> children = FlexChildren(Owner());

    float totalGrow = 0;
    for (QLFlexChild* child : children) {
        child->SetContainer(this);
        child->FitContent();
        child->ScaleIfNeeded();
        if (child->grow > 0) {
            totalGrow += child->grow;
        } else {
            contentSize += child->GetSize();
        }
    }

    float mainLength = horizontal ? contentContainerRect.w : contentContainerRect.h;
    // With a length of 300 and fixed children of 100, grow values 1 and 3 receive 50 and 150.
    // Overflow makes this negative, and CENTER then starts half the overflow before the padding.
    float free = mainLength - (horizontal ? contentSize.x : contentSize.y);
    float lead = horizontal ? paddingLeft : paddingTop;
    if (totalGrow == 0) {
        if (align == Alignment::CENTER) {
            lead += free / 2;
        } else if (align == Alignment::END) {
            lead += free;
        }
    }
    float p = horizontal ? lead : -lead;

    for (QLFlexChild* child : children) {
        if (child->grow > 0) {
            // Too little room leaves a growing child empty, never negative.
            child->SetSize(std::max(0.0f, child->grow / totalGrow * free));
            contentSize += child->GetSize();
        }
        p = child->Position(p);
        // The gap is added after the last child too, so p ends one spacing beyond the content, and
        // resizeSelf includes it.
        p += horizontal ? spacing : -spacing;
    }

    if (resizeSelf) {
        // A negative padding can take back the gap after the last child; with no child left
        // it would make the rectangle negative, which no rectangle is.
        if (horizontal) {
            UIRect::SetWidth(*rect, std::max(0.0f, p + paddingRight));
        } else {
            UIRect::SetHeight(*rect, std::max(0.0f, paddingBottom - p));
        }
    }
    // This must be cleared before the loop below: an inner container's LayoutChildren returns at
    // once while its parent is still due.
    needsLayout = false;
    placing_ = false;

    // Containers inside this one waited for it; their turn is now, in the same pass.
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        GameObject* c = Owner().Child(i);
        if (QLFlexContainer* inner = c->GetComponent<QLFlexContainer>()) {
            inner->needsLayout = true;
            GetEngine().RebuildLayoutNow(c);
        }
    }
}

}  // namespace mw
