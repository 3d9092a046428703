/*
 * Holds weak references to member toggles and turns the others off when one goes on. Toggles
 * register themselves and report through TurnedOn; loops walk the copy from Toggles(), so a
 * listener that changes the membership does not alter the list being walked.
 */
#include "engine/controls/ToggleGroup.h"

#include <algorithm>

#include "engine/controls/Toggle.h"

namespace mw {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_) {
        if (Toggle* p = t.Get(); p && !p->IsDestroyed()) {
            out.push_back(p);
        }
    }
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = allowSwitchOff;
    // SetIsOn refuses to turn off the active toggle without this flag, so it is lifted for the
    // loop and then restored.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        t->SetIsOn(false, notify);
    }
    allowSwitchOff = allow;
}

void ToggleGroup::Start() {
    if (!allowSwitchOff && !AnyTogglesOn()) {
        auto all = Toggles();
        if (!all.empty()) {
            // The first in order of registration, with its event.
            all.front()->SetIsOn(true);
        }
    }
}

void ToggleGroup::Register(Toggle* toggle) {
    std::erase_if(toggles_, [](const WeakRef<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
    // Joining while on: the one that was on gives way.
    if (toggle->IsOn()) {
        TurnedOn(toggle, true);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const WeakRef<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* toggle, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t != toggle && t->IsOn()) {
            t->SetOffByGroup(notify);
        }
    }
}

}  // namespace mw
