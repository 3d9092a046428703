#pragma once

#include "engine/controls/ControlEvent.h"
#include "engine/controls/Selectable.h"

namespace mw {

// A pressable control: onClick runs on a click (press and release on it, no drag between)
// while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    ControlEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks it from code (keyboard shortcuts); nothing when it is not interactable.
    void Press();
};

}  // namespace mw
