/*
 * Decides whether a control can be used and colours its target graphic to match. The pointer
 * events, the switch and the colour setters change state and then call ApplyTint, which reads that
 * state afresh. Update tints again each frame, so a CanvasGroup changed higher up shows without
 * having to tell this control.
 */
#include "engine/controls/Selectable.h"

#include "engine/controls/ControlStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/input/EventSystem.h"

namespace mw {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        pressed_ = false;
    }
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // The walk starts at the control's own object, so a group there counts too; a disabled group
    // has no say.
    for (const GameObject* o = &Owner(); o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
            if (group && group->Enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

void Selectable::SetColors(Color normal, Color pressed) {
    normalColor = normal;
    pressedColor = pressed;
    // Replaces a disabled colour set by hand earlier.
    disabledColor = ControlStyle::Disabled(normal);
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        pressed_ = true;
        ApplyTint();
    }
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::Start() {
    ApplyTint();
}

void Selectable::Update() {
    // The press became somebody's drag: it will not be a click, so stop looking pressed.
    if (pressed_ && GetEngine().Events().IsDragging()) {
        pressed_ = false;
    }
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) {
        return;
    }
    // Disabled wins over pressed, since a group above can switch the control off while pressed_ is
    // still set.
    if (!IsInteractable()) {
        g->color = disabledColor;
    } else if (pressed_) {
        g->color = pressedColor;
    } else {
        g->color = normalColor;
    }
}

}  // namespace mw
