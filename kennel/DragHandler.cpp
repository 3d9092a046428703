/*
 * Turns one pointer drag into either a carried picture or a scrolled strip. OnBeginDrag leaves the
 * mode open, the first OnDrag settles it, and it holds until OnEndDrag. StartCarrying records the
 * picture's parent, order and rectangle before changing them, and OnEndDrag puts them back. While
 * a picture is carried, the static itemBeingDragged tells drop targets which one it is.
 */
#include "kennel/DragHandler.h"

#include <cmath>

#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Graphic.h"
#include "engine/input/EventSystem.h"
#include "ui/SoundEffectPlayer.h"

namespace mw::kennel {

GameObject* DragHandler::itemBeingDragged = nullptr;

namespace {

// Switches pointer hits for the object and everything below it, since a child left on would still
// block the drop target.
void SetHits(GameObject& o, bool on) {
    for (Graphic* g : o.GetComponents<Graphic>()) {
        g->raycastTarget = on;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        SetHits(*o.Child(i), on);
    }
}

}  // namespace

GameObject* DragHandler::Origin() const {
    // A carried picture may hang under dragParent, so its icon is the remembered parent.
    return carrying_ ? startParent.Get() : Owner().Parent();
}

void DragHandler::OnBeginDrag(const PointerEventData&) {
    // Which way the pointer set off is known at the first move.
    mode_ = Mode::Undecided;
}

void DragHandler::OnDrag(const PointerEventData& data) {
    if (mode_ == Mode::Undecided) {
        const Vec2 moved = data.position - data.pressPosition;
        ScrollView* strip = scrollInstead.Get();
        // Only a clearly sideways move scrolls: (12, 5) scrolls, while (5, 12) and the tie (8, 8)
        // carry. Without a strip the picture is always carried.
        if (strip && std::fabs(moved.x) > std::fabs(moved.y)) {
            mode_ = Mode::Scrolling;
            PointerEventData start = data;
            // The strip starts from the press point, so the distance moved before the decision is
            // scrolled too.
            start.position = data.pressPosition;
            strip->OnBeginDrag(start);
        } else {
            mode_ = Mode::Carrying;
            StartCarrying(data);
        }
    }
    if (mode_ == Mode::Scrolling) {
        if (ScrollView* strip = scrollInstead.Get()) {
            strip->OnDrag(data);
        }
        return;
    }
    Follow(data.position);
}

void DragHandler::OnEndDrag(const PointerEventData& data) {
    const Mode mode = mode_;
    // Reset before any early return, so the next drag starts undecided.
    mode_ = Mode::Undecided;
    if (mode == Mode::Scrolling) {
        if (ScrollView* strip = scrollInstead.Get()) {
            strip->OnEndDrag(data);
        }
        return;
    }
    if (!carrying_) {
        return;
    }
    carrying_ = false;
    if (itemBeingDragged == &Owner()) {
        itemBeingDragged = nullptr;
    }
    GameObject& o = Owner();
    SetHits(o, true);
    GameObject* parent = startParent.Get();
    if (!parent || parent->DestroyPending()) {
        // The icon was redrawn while its picture was carried: the picture goes with it.
        o.Destroy();
        return;
    }
    o.SetParent(parent);
    // The parent comes first, as the order among siblings belongs to it.
    o.SetSiblingIndex(startSibling_);
    RectTransform* rect = o.GetRect();
    rect->SetAnchors(startAnchorMin_, startAnchorMax_);
    rect->SetPivot(startPivot_);
    rect->SetSizeDelta(startSize_);
    rect->SetAnchoredPosition(startPosition);
    if (GameObject* hidden = hideObjectWhilstDraging.Get(); hidden && hideObjectWasActive) {
        hidden->SetActive(true);
    }
}

void DragHandler::OnDestroy() {
    // The static is a raw pointer, so it must not outlast the picture it points to.
    if (itemBeingDragged == &Owner()) {
        itemBeingDragged = nullptr;
    }
}

void DragHandler::StartCarrying(const PointerEventData& data) {
    GameObject& o = Owner();
    RectTransform* rect = o.GetRect();
    carrying_ = true;
    itemBeingDragged = &o;
    startParent = o.Parent();
    startSibling_ = o.SiblingIndex();
    startAnchorMin_ = rect->AnchorMin();
    startAnchorMax_ = rect->AnchorMax();
    startPivot_ = rect->Pivot();
    startPosition = rect->AnchoredPosition();
    startSize_ = rect->SizeDelta();
    // Taken before the anchors change: with stretched anchors the size delta is not the real size.
    // Once both anchors meet at a point, this size can be set as the delta.
    const Vec2 size = rect->Size();
    // Drops must reach what lies under the picture.
    SetHits(o, false);
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(pickUpSound);
    }
    if (GameObject* carrier = dragParent.Get()) {
        o.SetParent(carrier);
        o.SetAsLastSibling();
    }
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    if (GameObject* hidden = hideObjectWhilstDraging.Get()) {
        hideObjectWasActive = hidden->ActiveSelf();
        hidden->SetActive(false);
    }
    Follow(data.position);
}

void DragHandler::Follow(Vec2 screen) {
    GameObject& o = Owner();
    GameObject* parent = o.Parent();
    if (!parent || !parent->GetRect()) {
        return;
    }
    const Vec2 canvas = EventSystem::ScreenToCanvas(o, screen, GetEngine().ScreenHeight());
    RectTransform* space = parent->GetRect();
    const Vec2 local = space->FromCanvas(canvas);
    const Rect& area = space->LocalRect();
    // The anchors sit at the parent's lower left corner, so positions count from there: local x
    // -50 in an area starting at -200 gives 150.
    o.GetRect()->SetAnchoredPosition({local.x - area.x, local.y - area.y});
}

}  // namespace mw::kennel
