#pragma once

#include <memory>

#include "engine/draw/Sprite.h"

namespace mw {

class GameObject;

// The pressed look the press buttons share: the picture and the children's offset.
class ButtonPressVisual {
public:
    // Shows the picture on the object's image (if any) and moves every direct child by dy.
    static void Apply(GameObject& object, const std::shared_ptr<const Sprite>& picture, float dy);
    // The shift for a control: its height times the offset.
    static float ShiftFor(const GameObject& object, float yOffset);
};

}  // namespace mw
