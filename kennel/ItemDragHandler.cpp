/*
 * Decides at the first move of a drag whether the pointer scrolls a linked strip or carries the
 * owner object, and keeps that choice until the drag ends. A carry saves the object's place and
 * layout, moves it under the drag parent when there is one, and centres it on the pointer at each
 * move. The end of the drag puts back what was saved, so the begin, drag and end calls must arrive
 * in that order.
 */
#include "kennel/ItemDragHandler.h"

#include <cmath>

#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Graphic.h"
#include "engine/input/EventSystem.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

GameObject* ItemDragHandler::itemBeingDragged = nullptr;

namespace {

// Recurses through the children because a graphic left on anywhere in the subtree would still
// catch the pointer.
void SetHits(GameObject& o, bool on) {
    for (Graphic* g : o.GetComponents<Graphic>()) {
        g->raycastTarget = on;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        SetHits(*o.Child(i), on);
    }
}

}  // namespace

// During a carry the current parent may be the drag layer, so the saved parent is the answer.
GameObject* ItemDragHandler::Origin() const {
    return carrying_ ? startParent_.Get() : Owner().Parent();
}

void ItemDragHandler::OnBeginDrag(const PointerEventData&) {
    // Which way the pointer set off is known at the first move.
    mode_ = Mode::Undecided;
}

void ItemDragHandler::OnDrag(const PointerEventData& data) {
    if (mode_ == Mode::Undecided) {
        const Vec2 moved = data.position - data.pressPosition;
        ScrollView* strip = scrollInstead.Get();
        // A move of (8, 3) scrolls and (3, 8) carries; a tie carries too, as does any direction
        // without a strip.
        if (strip && std::fabs(moved.x) > std::fabs(moved.y)) {
            mode_ = Mode::Scrolling;
            PointerEventData start = data;
            // The strip starts from the press position, so the distance already moved counts
            // towards its scroll.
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

void ItemDragHandler::OnEndDrag(const PointerEventData& data) {
    const Mode mode = mode_;
    mode_ = Mode::Undecided;
    if (mode == Mode::Scrolling) {
        if (ScrollView* strip = scrollInstead.Get()) {
            strip->OnEndDrag(data);
        }
        return;
    }
    // A press released before any move never started a carry, so there is no saved layout to
    // restore.
    if (!carrying_) {
        return;
    }
    carrying_ = false;
    if (itemBeingDragged == &Owner()) {
        itemBeingDragged = nullptr;
    }
    GameObject& o = Owner();
    SetHits(o, true);
    // The parent comes first because anchors and anchored position are measured against it.
    if (GameObject* parent = startParent_.Get()) {
        o.SetParent(parent);
        o.SetSiblingIndex(startSibling_);
    }
    RectTransform* rect = o.GetRect();
    rect->SetAnchors(startAnchorMin_, startAnchorMax_);
    rect->SetPivot(startPivot_);
    rect->SetSizeDelta(startSize_);
    rect->SetAnchoredPosition(startPosition_);
    if (GameObject* hidden = hideObjectWhilstDraging.Get(); hidden && hideObjectWasActive_) {
        hidden->SetActive(true);
    }
}

void ItemDragHandler::OnDestroy() {
    if (itemBeingDragged == &Owner()) {
        itemBeingDragged = nullptr;
    }
}

void ItemDragHandler::StartCarrying(const PointerEventData& data) {
    GameObject& o = Owner();
    RectTransform* rect = o.GetRect();
    carrying_ = true;
    itemBeingDragged = &o;
    startParent_ = o.Parent();
    startSibling_ = o.SiblingIndex();
    startAnchorMin_ = rect->AnchorMin();
    startAnchorMax_ = rect->AnchorMax();
    startPivot_ = rect->Pivot();
    startPosition_ = rect->AnchoredPosition();
    startSize_ = rect->SizeDelta();
    // Measured before the anchors change: a stretched object with a size delta of -20 in a 100
    // wide parent is 80 wide, and needs a delta of 80 once its anchors meet in one point.
    const Vec2 size = rect->Size();
    // Drops must reach what lies under the picture.
    SetHits(o, false);
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(SoundEffectPlayer::kPickUp);
    }
    if (GameObject* carrier = dragParent.Get()) {
        o.SetParent(carrier);
        o.SetAsLastSibling();
    }
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    if (GameObject* hidden = hideObjectWhilstDraging.Get()) {
        hideObjectWasActive_ = hidden->ActiveSelf();
        hidden->SetActive(false);
    }
    Follow(data.position);
}

void ItemDragHandler::Follow(Vec2 screen) {
    GameObject& o = Owner();
    GameObject* parent = o.Parent();
    if (!parent || !parent->GetRect()) {
        return;
    }
    const Vec2 canvas = EventSystem::ScreenToCanvas(o, screen, GetEngine().ScreenHeight());
    RectTransform* space = parent->GetRect();
    const Vec2 local = space->FromCanvas(canvas);
    // Anchored positions count from the parent's corner: with area.x at -200, a local x of -50
    // becomes 150.
    const Rect& area = space->LocalRect();
    o.GetRect()->SetAnchoredPosition({local.x - area.x, local.y - area.y});
}

}  // namespace mw
