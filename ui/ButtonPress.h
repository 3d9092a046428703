#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/draw/Sprite.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

class RectTransform;
class UIImage;

// A button that looks pressed while held: the picture swaps and its direct children move down
// by yShift. Disabled, it stays pressed-looking and ignores the pointer.
class ButtonPress : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    std::shared_ptr<const Sprite> buttonUp;
    std::shared_ptr<const Sprite> buttonDown;
    // Fraction of the control's height the children move.
    float yOffset = 0.0625f;
    // A sound effect clip name; empty for none.
    std::string buttonPress;
    bool disabled = false;
    WeakRef<UIImage> image;
    float yShift = 0;

    void DisableButton();
    void EnableButton();
    bool ShowsDown() const { return down_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    // Set up before the first frame, so the scene can fill the fields in after adding it.
    void Start() override;

private:
    void Init();
    void Show(bool down);

    bool initialised_ = false;
    bool down_ = false;
};

}  // namespace mw
