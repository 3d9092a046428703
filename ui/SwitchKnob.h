#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;

// The animation of an on/off switch: the knob slides to the right end of its track on the
// trigger "Normal" (on) and to the left end on "Pressed" (off). The speed divides the slide's
// time as an animator's speed would; a very high speed lands it on its end at once. Sits on the
// track; ToggleAnimation drives it.
class SwitchKnob : public Component {
public:
    static constexpr float kSlideTime = 0.15f;
    static constexpr float kInstantSpeed = 1000.0f;

    WeakRef<GameObject> knob;
    // The knob's anchored x at the left and right ends.
    float offX = -28.0f;
    float onX = 28.0f;

    void SetTrigger(std::string_view trigger);
    void SetSpeed(float speed);
    bool IsOn() const { return on_; }

private:
    float KnobX() const;
    void Place(float x);

    bool on_ = false;
    float speed_ = 1.0f;
};

}  // namespace mw
