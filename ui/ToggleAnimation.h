#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class Toggle;

// Plays a switch's animation: the trigger "Normal" when it turns on, "Pressed" when it turns
// off. The engine has no animator, so the animation is reached through two functions (the
// screen's tween-driven animation fills them in).
class ToggleAnimation : public Component {
public:
    WeakRef<Toggle> targetToggle;
    std::function<void(std::string_view trigger)> setTrigger;
    std::function<void(float speed)> setSpeed;

    // Applies the switch's value and lets the animation land on its end state at once.
    void SetInitialState();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(bool on);

    int listener_ = 0;
};

}  // namespace mw
