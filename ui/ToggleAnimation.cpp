/*
 * Forwards a toggle's changes to an animation through two callbacks, from Start until OnDestroy.
 */
#include "ui/ToggleAnimation.h"

#include "engine/controls/Toggle.h"
#include "engine/log/Log.h"

namespace mw {

void ToggleAnimation::Start() {
    if (Toggle* t = targetToggle.Get()) {
        WeakRef<ToggleAnimation> self(this);
        listener_ = t->onValueChanged.AddListener([self](bool on) {
            if (ToggleAnimation* a = self.Get()) {
                Log::Info(std::string("Update Settings Toggle ") + (on ? "True" : "False"));
                a->Apply(on);
            }
        });
    }
}

void ToggleAnimation::OnDestroy() {
    if (Toggle* t = targetToggle.Get(); t && listener_) {
        t->onValueChanged.RemoveListener(listener_);
    }
}

void ToggleAnimation::Apply(bool on) {
    // Comes before the trigger, so that the slide is timed at normal speed and not at the 10000
    // SetInitialState leaves behind.
    if (setSpeed) {
        setSpeed(1);
    }
    if (setTrigger) {
        setTrigger(on ? "Normal" : "Pressed");
    }
}

void ToggleAnimation::SetInitialState() {
    if (Toggle* t = targetToggle.Get()) {
        Apply(t->IsOn());
    }
    if (setSpeed) {
        // Comes after the trigger, as there must be a slide to finish; 10000 is above SwitchKnob's
        // kInstantSpeed.
        setSpeed(10000);
    }
}

}  // namespace mw
