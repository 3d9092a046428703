/*
 * Turns presses and drags into a slider value and lays out the fill and handle from it. Pointer
 * positions and setter calls go to the model, which limits the value and tells whether it changed.
 * Changed then moves the parts and, if wanted, raises the event, so a listener finds the slider
 * already in place.
 */
#include "engine/controls/Slider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/EventSystem.h"

namespace mw {

void Slider::SetValue(float value, bool notify) {
    Changed(model_.SetValue(value), notify);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    Changed(model_.SetNormalized(t), notify);
}

void Slider::SetRange(float min, float max) {
    float before = model_.Value();
    model_.SetRange(min, max);
    // A narrower range can push the value: 8 in 0..10 becomes 5 in 0..5, and listeners hear of it.
    Changed(model_.Value() != before, true);
    Place();
}

void Slider::SetWholeNumbers(bool whole) {
    float before = model_.Value();
    model_.SetWholeNumbers(whole);
    Changed(model_.Value() != before, true);
}

void Slider::Changed(bool changed, bool notify) {
    Place();
    if (changed && notify) {
        onValueChanged.Invoke(model_.Value());
    }
}

void Slider::Start() {
    Selectable::Start();
    Place();
}

void Slider::Place() {
    float t = model_.Normalized();
    if (GameObject* f = fill.Get(); f && f->GetRect()) {
        RectTransform& r = *f->GetRect();
        // Only the x anchors move; the vertical ones are kept. At 2.5 in 0..10, t is 0.25 and the
        // fill runs from 0 to 0.25.
        r.SetAnchors({0.0f, r.AnchorMin().y}, {t, r.AnchorMax().y});
    }
    if (GameObject* h = handle.Get(); h && h->GetRect()) {
        RectTransform& r = *h->GetRect();
        r.SetAnchors({t, r.AnchorMin().y}, {t, r.AnchorMax().y});
    }
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == 0 && IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::OnBeginDrag(const PointerEventData&) {}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    GameObject* t = track.Get() ? track.Get() : &Owner();
    RectTransform* rect = t->GetRect();
    if (!rect) {
        return;
    }
    Rect r = rect->CanvasRect();
    Vec2 p = EventSystem::ScreenToCanvas(Owner(), data.position, GetEngine().ScreenHeight());
    // Track and pointer are both in canvas units here: on a track from 100 that is 200 wide, a
    // pointer at 150 gives 0.25, and one past 300 gives the maximum.
    Changed(model_.SetFromTrack(p.x, r.x, r.w), true);
}

}  // namespace mw
