#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/draw/Graphic.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"

namespace mw {

// Base of the controls a pointer presses: the interactable switch (also honouring every
// CanvasGroup above), the pressed state and the tint of a target graphic for normal, pressed
// and disabled. A press that turns into a drag (a scroll view taking it) shows as released.
// The target graphic's colour belongs to the selectable: change normalColor, not the graphic.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    WeakRef<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.5f);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch and every CanvasGroup above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // Sets normal and pressed; disabled follows from normal.
    void SetColors(Color normal, Color pressed);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Puts the tint in line with the state.
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace mw
