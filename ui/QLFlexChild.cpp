/*
 * Sizes one item of a QLFlexContainer and places it along the main axis (x when horizontal,
 * otherwise y), aligned across the other. SetContainer must come first, since the sizing and
 * placing methods read the container's direction or content area. FitContent and SetSize set the
 * main length, ScaleIfNeeded sets the scale, and Position places the item and returns where it
 * ends. Enabling, disabling and content changes travel back up through NotifyParentOfChange.
 */
#include "ui/QLFlexChild.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/draw/Graphic.h"
#include "engine/log/Log.h"
#include "ui/QLFlexContainer.h"
#include "ui/UIRect.h"

namespace mw {

void QLFlexChild::SetContainer(QLFlexContainer* container) {
    flexContainer = container;
    if (RectTransform* rect = GetRect()) {
        UIRect::PinTopLeft(*rect);
    }
    // The conflict is only logged; both settings stay as they are.
    if (grow > 0 && align == Alignment::SCALE) {
        Log::Error("Cannot scale QLFlexContainer AND grow since scale would change width");
    }
}

void QLFlexChild::ScaleIfNeeded() {
    if (align != Alignment::SCALE) {
        return;
    }
    QLFlexContainer* container = flexContainer.Get();
    if (!container) {
        Log::Error("Flex Container not defined");
        return;
    }
    RectTransform* rect = GetRect();
    if (!rect) {
        return;
    }
    Vec2 s = UIRect::ScaledSize(*rect);
    float cross = container->horizontal ? s.y : s.x;
    float target = container->horizontal ? container->contentContainerRect.h
                                         : container->contentContainerRect.w;
    if (cross <= 0) {
        return;  // nothing to scale from
    }
    // Scales both axes by one ratio to keep the proportions: an item 50 high in a content area 100
    // high doubles in height and in width.
    rect->SetLocalScale(rect->LocalScale() * (target / cross));
}

Vec2 QLFlexChild::GetSize() {
    RectTransform* rect = GetRect();
    size = rect ? UIRect::ScaledSize(*rect) : Vec2{};
    return size;
}

void QLFlexChild::SetSize(float mainSize) {
    RectTransform* rect = GetRect();
    QLFlexContainer* container = flexContainer.Get();
    if (!rect || !container) {
        return;
    }
    // GetSize reports the scaled size, so the scale goes back to 1 to make mainSize the real
    // length.
    rect->SetLocalScale({1, 1});
    if (container->horizontal) {
        UIRect::SetWidth(*rect, mainSize);
    } else {
        UIRect::SetHeight(*rect, mainSize);
    }
    GetSize();
}

// Returns the item's far edge, with no gap added. Vertical positions fall because y points up: a
// startPos of -10 and a height of 40 give -50. Without a rectangle or container, startPos comes
// back unchanged, so the item takes no room.
float QLFlexChild::Position(float startPos) {
    RectTransform* rect = GetRect();
    QLFlexContainer* container = flexContainer.Get();
    if (!rect || !container) {
        return startPos;
    }
    bool h = container->horizontal;
    Vec2 s = GetSize();
    float cross = h ? container->contentContainerRect.h : container->contentContainerRect.w;
    float sc = h ? s.y : s.x;
    float offset = 0;  // from the content area's top or left edge
    switch (align) {
        case Alignment::START:
        case Alignment::SCALE:
            break;
        case Alignment::CENTER:
            // With 100 across and an item of 60, CENTER gives 20 and END gives 40.
            offset = (cross - sc) / 2;
            break;
        case Alignment::END:
            offset = cross - sc;
            break;
        case Alignment::STRETCH: {
            if (h) {
                UIRect::SetHeight(*rect, cross);
            } else {
                UIRect::SetWidth(*rect, cross);
            }
            // The size was just changed, so it is read again before the far edge is worked out.
            s = GetSize();
            break;
        }
    }
    if (h) {
        rect->SetAnchoredPosition({startPos, -container->paddingTop - offset});
        return startPos + s.x;
    }
    rect->SetAnchoredPosition({container->paddingLeft + offset, startPos});
    return startPos - s.y;
}

void QLFlexChild::NotifyParentOfChange() {
    // Asks the parent object rather than flexContainer, so it also works before SetContainer has
    // run.
    if (GameObject* parent = Owner().Parent()) {
        if (QLFlexContainer* c = parent->GetComponent<QLFlexContainer>()) {
            c->OnLayoutChanged(LayoutController::kChildren);
        }
    }
}

void QLFlexChild::OnEnable() {
    NotifyParentOfChange();
}

void QLFlexChild::OnDisable() {
    NotifyParentOfChange();
}

void QLFlexChild::FitContent() {
    QLFlexContainer* container = flexContainer.Get();
    RectTransform* rect = GetRect();
    if (!fitContent || grow > 0 || !container || !rect) {
        return;
    }
    Graphic* graphic = content ? content.Get() : Owner().GetComponent<Graphic>();
    if (!graphic || !graphic->GetRect()) {
        return;
    }
    Vec2 wanted = graphic->PreferredSize(graphic->GetRect()->Size().x);
    // A preferred length of 30 with a contentPadding of 8 gives 38, or minSize if that is larger.
    float length =
        std::max(minSize, (container->horizontal ? wanted.x : wanted.y) + contentPadding);
    if (container->horizontal) {
        UIRect::SetWidth(*rect, length);
    } else {
        UIRect::SetHeight(*rect, length);
    }
}

void QLFlexChild::OnLayoutChanged(unsigned changes) {
    // Its own graphic's, or a child's (a button's label), preferred size moves the container.
    if (fitContent && (changes & (kContent | kChildSizes))) {
        NotifyParentOfChange();
    }
}

}  // namespace mw
