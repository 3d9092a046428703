#pragma once

#include "engine/controls/ControlEvent.h"
#include "engine/controls/Selectable.h"

namespace mw {

class ToggleGroup;

// An on/off control; a click flips it. In a group it behaves as one of a set of choices.
// The check graphic's object is shown while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    ControlEvent<bool> onValueChanged;
    WeakRef<GameObject> checkMark;

    ~Toggle() override;

    bool IsOn() const { return on_; }
    // With notify, onValueChanged runs when the state changes. A toggle in a group without
    // allowSwitchOff is not turned off this way while it is the one that is on.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void SetOffByGroup(bool notify);
    void Set(bool on, bool notify);
    void ShowCheck();

    bool on_ = false;
    WeakRef<ToggleGroup> group_;
};

}  // namespace mw
