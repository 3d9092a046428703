#pragma once

#include "engine/core/Component.h"

namespace mw {

class Engine;

// Turns the back key into a close of the topmost panel: what the player sees in front, found
// the way a tap in the middle of the screen would find it (every panel darkens the whole screen
// behind it, so the middle is always its own), then up to the BackClosable that owns it. A
// panel that does not take the back key (a question waiting for its answer, the loading
// overlay) stops it there. While a text field has the keyboard, the key only ends the typing.
// Put it once on a persistent object.
class BackButton : public Component {
public:
    // True when a panel was asked to close.
    static bool CloseTopmost(Engine& engine);

protected:
    void Awake() override;
};

}  // namespace mw
