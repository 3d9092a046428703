#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vec2.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

class GameObject;
class ScrollView;

namespace kennel {

// Carries an item icon's picture with the pointer so it can be dropped on a kennel, a slot,
// a storage cell, the bin or a drop zone. The handler sits on the picture; the icon is its
// parent, and drop targets find the icon as the parent of `itemBeingDragged`. A drag that
// sets off sideways inside a scrolling strip scrolls the strip instead and carries nothing,
// so scrolling never drags an item and carrying an item never scrolls.
class DragHandler : public Component,
                    public BeginDragHandler,
                    public mw::DragHandler,
                    public EndDragHandler {
public:
    // The picture being carried, or null.
    static GameObject* itemBeingDragged;

    // Where the picture is carried while dragging (above the panel); unset, it stays under
    // its parent.
    WeakRef<GameObject> dragParent;
    // Hidden during a drag (and shown again after it when it was showing).
    WeakRef<GameObject> hideObjectWhilstDraging;
    // The strip a sideways drag scrolls.
    WeakRef<ScrollView> scrollInstead;
    std::string_view pickUpSound = SoundEffectPlayer::kPickUp;

    // Where the picture sat before the drag.
    WeakRef<GameObject> startParent;
    Vec2 startPosition;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    bool Carrying() const { return carrying_; }
    // The icon the picture belongs to (its parent when not carried).
    GameObject* Origin() const;

protected:
    void OnDestroy() override;

private:
    void StartCarrying(const PointerEventData& data);
    void Follow(Vec2 screen);

    enum class Mode { Undecided, Carrying, Scrolling };
    Mode mode_ = Mode::Undecided;
    bool carrying_ = false;
    bool hideObjectWasActive = false;
    int startSibling_ = 0;
    Vec2 startAnchorMin_;
    Vec2 startAnchorMax_;
    Vec2 startPivot_;
    Vec2 startSize_;
};

}  // namespace kennel
}  // namespace mw
