/*
 * Keeps a button's picture and its children's offset in step with one flag, down_: pointer events
 * and the enable and disable calls go through Show, which acts only when that flag changes.
 */
#include "ui/ButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"
#include "ui/ButtonPressVisual.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

void ButtonPress::Start() {
    Init();
}

void ButtonPress::Init() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    image = Owner().GetComponent<UIImage>();
    yShift = ButtonPressVisual::ShiftFor(Owner(), yOffset);
    ButtonPressVisual::Apply(Owner(), buttonUp, 0);
}

void ButtonPress::Show(bool down) {
    // DisableButton can come before Start, and the shift must be measured before the first move.
    Init();
    // Only a change of look moves the children, so they never creep away from home.
    if (down == down_) {
        return;
    }
    down_ = down;
    // Y grows upward, so pressing adds -yShift and releasing adds the same amount back.
    ButtonPressVisual::Apply(Owner(), down ? buttonDown : buttonUp, down ? -yShift : yShift);
}

void ButtonPress::OnPointerDown(const PointerEventData&) {
    if (disabled) {
        return;
    }
    Show(true);
    if (!buttonPress.empty() && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(buttonPress);
    }
}

void ButtonPress::OnPointerUp(const PointerEventData&) {
    if (disabled) {
        return;
    }
    Show(false);
}

void ButtonPress::DisableButton() {
    disabled = true;
    Show(true);
}

void ButtonPress::EnableButton() {
    Show(false);
    disabled = false;
}

}  // namespace mw
