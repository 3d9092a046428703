#pragma once

#include <optional>

#include "engine/controls/ControlEvent.h"
#include "engine/controls/ScrollPhysics.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vec2.h"

namespace mw {

// Scrolls a content rectangle inside a clipping viewport: dragged by the pointer (a drag that
// starts on a row scrolls instead of clicking it), moved by the wheel, thrown with inertia,
// pulled past its edges elastically. The content's top left is its reference: the builder
// anchors it to the viewport's top left with the pivot there, and the view sets its position.
// An owner that places the content itself (a list brought to a row) may: the view takes the
// place as its offset, within the edges, on its next refresh.
class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    WeakRef<GameObject> viewport;
    WeakRef<GameObject> content;
    // Called when the position changes, with the normalised position (0 at the start).
    ControlEvent<Vec2> onValueChanged;

    ScrollView();

    // Both axes take the same settings.
    void SetMovement(ScrollPhysics::Settings settings);
    ScrollPhysics& HorizontalAxis() { return x_; }
    ScrollPhysics& VerticalAxis() { return y_; }

    // How far the content is scrolled in canvas units (x right, y down from the top).
    Vec2 Offset() const { return {x_.Offset(), y_.Offset()}; }
    void SetOffset(Vec2 offset);
    // 0 at the top left, 1 at the bottom right.
    Vec2 NormalizedPosition() const { return {x_.Normalized(), y_.Normalized()}; }
    void SetNormalizedPosition(Vec2 t);
    bool IsDragging() const { return dragging_; }
    // Brings the sizes up to date (after the content changed size in this frame).
    void Refresh();

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float CanvasPerPixel() const;
    void Apply();

    ScrollPhysics x_;
    ScrollPhysics y_;
    bool dragging_ = false;
    std::optional<Vec2> applied_;  // the offset last given to the content
};

}  // namespace mw
