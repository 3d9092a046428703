#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vec2.h"

namespace mw {

// Turns a sideways drag into a swipe: while dragging, the object shows at x = -50 or 50 once
// the drag has gone past 50 units that way (else at 0); letting go past -50 runs SwipeLeft,
// past 50 SwipeRight. Units are the canvas's.
class SwipeHandler : public Component,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    static constexpr float kThreshold = 50.0f;

    // A sound effect clip name; empty for none.
    std::string pickUpSound;
    std::function<void()> SwipeLeft;
    std::function<void()> SwipeRight;
    // Switched off by a screen while it handles a swipe.
    bool enabled = true;
    Vec2 dragTracker;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
};

}  // namespace mw
