/*
 * Keeps an on/off state, shows it through the check object and reports changes. Clicks and callers
 * go through SetIsOn, which asks the group first; the group turns a toggle off through
 * SetOffByGroup, which skips that question.
 */
#include "engine/controls/Toggle.h"

#include "engine/controls/ToggleGroup.h"
#include "engine/core/GameObject.h"

namespace mw {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) {
        g->Unregister(this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == on_) {
        // No event here, but the check object is still brought in line.
        ShowCheck();
        return;
    }
    ToggleGroup* g = group_.Get();
    if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this) {
        return;  // the group needs one on
    }
    Set(on, notify);
    // This toggle's own event has already run, so its listeners can still see the previous choice
    // on.
    if (on && g) {
        g->TurnedOn(this, notify);
    }
}

void Toggle::SetOffByGroup(bool notify) {
    Set(false, notify);
}

void Toggle::Set(bool on, bool notify) {
    on_ = on;
    ShowCheck();
    if (notify) {
        onValueChanged.Invoke(on_);
    }
}

void Toggle::ShowCheck() {
    if (GameObject* check = checkMark.Get()) {
        check->SetActive(on_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) {
        return;
    }
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(this);
    }
    group_ = group;
    if (group) {
        group->Register(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) {
        return;
    }
    SetIsOn(!on_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->Unregister(this);
    }
    // With the reference cleared, the destructor does not unregister again.
    group_ = nullptr;
}

}  // namespace mw
