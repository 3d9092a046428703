#include "engine/controls/ScrollView.h"

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace mw {

ScrollView::ScrollView() {
    SetMovement({});
}

void ScrollView::SetMovement(ScrollPhysics::Settings settings) {
    x_.GetSettings() = settings;
    y_.GetSettings() = settings;
}

void ScrollView::Refresh() {
    GameObject* v = viewport.Get() ? viewport.Get() : &Owner();
    GameObject* c = content.Get();
    if (!v->GetRect() || !c || !c->GetRect()) {
        return;
    }
    Vec2 view = v->GetRect()->Size();
    Vec2 size = c->GetRect()->Size();
    x_.SetSizes(view.x, horizontal ? size.x : 0.0f);
    y_.SetSizes(view.y, vertical ? size.y : 0.0f);
    // The content moved by its owner (a list brought to a row): scrolling goes on from where
    // it shows, within the edges, rather than jumping back to an offset it no longer has.
    Vec2 at = c->GetRect()->AnchoredPosition();
    Vec2 shown{-at.x, at.y};
    if (applied_ && *applied_ != shown) {
        applied_ = shown;
        x_.SetOffset(shown.x);
        y_.SetOffset(shown.y);
    }
}

void ScrollView::SetOffset(Vec2 offset) {
    Refresh();
    x_.SetOffset(offset.x);
    y_.SetOffset(offset.y);
    Apply();
}

void ScrollView::SetNormalizedPosition(Vec2 t) {
    Refresh();
    x_.SetNormalized(t.x);
    y_.SetNormalized(t.y);
    Apply();
}

float ScrollView::CanvasPerPixel() const {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    if (RectTransform* r = Owner().GetRect()) {
        s *= r->CanvasScale().y;
    }
    return s > 0.0f ? 1.0f / s : 1.0f;
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    if (data.button != 0) {
        return;
    }
    Refresh();
    dragging_ = true;
    x_.BeginDrag();
    y_.BeginDrag();
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging_) {
        return;
    }
    // The content follows the pointer: right moves it right (less offset), down (screen y
    // grows) moves it down (less offset from the top).
    float k = CanvasPerPixel();
    if (horizontal) {
        x_.DragBy(-data.delta.x * k);
    }
    if (vertical) {
        y_.DragBy(-data.delta.y * k);
    }
    Apply();
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    x_.EndDrag();
    y_.EndDrag();
}

void ScrollView::OnScroll(const PointerEventData& data) {
    Refresh();
    // Wheel y is positive away from the user: toward the start.
    if (vertical) {
        y_.Wheel(-data.scrollDelta.y);
    } else if (horizontal) {
        x_.Wheel(-data.scrollDelta.y);
    }
    if (horizontal && vertical) {
        x_.Wheel(data.scrollDelta.x);
    }
    Apply();
}

void ScrollView::Start() {
    Refresh();
    Apply();
}

void ScrollView::LateUpdate() {
    Refresh();
    float dt = GetEngine().GetTime().unscaledDeltaTime;
    x_.Update(dt);
    y_.Update(dt);
    Apply();
}

void ScrollView::OnDisable() {
    if (dragging_) {
        OnEndDrag({});
    }
}

void ScrollView::Apply() {
    GameObject* c = content.Get();
    if (!c || !c->GetRect()) {
        return;
    }
    Vec2 now = Offset();
    if (applied_ && *applied_ == now) {
        return;
    }
    bool first = !applied_;
    applied_ = now;
    c->GetRect()->SetAnchoredPosition({-now.x, now.y});
    if (!first) {
        onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace mw
