#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class RandomColorSelector;
class Text;
class UIImage;

// One colour row of the dog designer: its title, the swatch of the chosen colour (a tap opens
// the picker for it) and a button for a random colour.
class ColorInput : public Component {
public:
    WeakRef<Text> title;
    WeakRef<UIImage> colorSwatch;
    WeakRef<RandomColorSelector> randomColorSelector;

    void ClickColor();
    void Random();
};

}  // namespace mw
