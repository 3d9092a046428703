/*
 * Clicks of button 0 and direct Press calls share one check before the listeners run.
 */
#include "engine/controls/Button.h"

namespace mw {

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button == 0) {
        Press();
    }
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace mw
