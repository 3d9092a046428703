/*
 * Flips isOn at each press and brings the picture and children in line with it; down_ records
 * which state the children's position reflects.
 */
#include "ui/ButtonPressToggle.h"

#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"
#include "ui/ButtonPressVisual.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

void ButtonPressToggle::Start() {
    Init();
}

void ButtonPressToggle::Init() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    image = Owner().GetComponent<UIImage>();
    yShift = ButtonPressVisual::ShiftFor(Owner(), yOffset);
    ButtonPressVisual::Apply(Owner(), buttonUp, 0);
}

void ButtonPressToggle::ShowState() {
    Init();
    // The children already stand where isOn wants them, so a zero shift refreshes the picture
    // alone; a second shift would add to the first.
    if (isOn == down_) {
        ButtonPressVisual::Apply(Owner(), isOn ? buttonDown : buttonUp, 0);
        return;
    }
    down_ = isOn;
    ButtonPressVisual::Apply(Owner(), isOn ? buttonDown : buttonUp, isOn ? -yShift : yShift);
}

void ButtonPressToggle::OnPointerDown(const PointerEventData&) {
    isOn = !isOn;
    ShowState();
    if (!buttonPress.empty() && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(buttonPress);
    }
}

}  // namespace mw
