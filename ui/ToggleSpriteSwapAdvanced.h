#pragma once

#include <functional>
#include <string>

#include "ui/ToggleSpriteSwap.h"

namespace mw {

// A ToggleSpriteSwap that also plays a sound and runs an action when the switch turns on.
class ToggleSpriteSwapAdvanced : public ToggleSpriteSwap {
public:
    // A sound effect clip name; empty for none.
    std::string selectSound;
    std::function<void()> customCallback;

protected:
    void OnChanged(bool on) override;
};

}  // namespace mw
