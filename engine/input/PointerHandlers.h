#pragma once

#include "engine/input/PointerEventData.h"

namespace mw {

// Pointer handler interfaces; a component implements the ones it wants. The event system
// sends each event to the first active, enabled handler of that kind on the hit object or,
// failing that, on its nearest ancestor.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // Sent to the handler that was found when the pointer went down, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Down and up on the same handler, with no drag between.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // Every move once the pointer went further than the drag threshold from its press.
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    // A drag ended over this object; sent before the dragged handler hears OnEndDrag.
    virtual void OnDrop(const PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace mw
