#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/draw/Sprite.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

class UIImage;

// A two-state button: each press flips isOn; on looks pressed (picture and children moved
// down by yShift), off looks raised.
class ButtonPressToggle : public Component, public PointerDownHandler {
public:
    std::shared_ptr<const Sprite> buttonUp;
    std::shared_ptr<const Sprite> buttonDown;
    float yOffset = 0.0625f;
    std::string buttonPress;
    bool isOn = false;
    WeakRef<UIImage> image;
    float yShift = 0;

    // Shows isOn (after setting itself up if that has not happened yet).
    void ShowState();
    void OnPointerDown(const PointerEventData& data) override;

protected:
    void Start() override;

private:
    void Init();

    bool initialised_ = false;
    bool down_ = false;
};

}  // namespace mw
