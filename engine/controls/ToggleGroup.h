#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff
// one of them is always on (a click on the one that is on does nothing, and the first is
// switched on at start when none is).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Everything off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // The toggle was turned on: the others go off.
    void TurnedOn(Toggle* toggle, bool notify);

    std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace mw
