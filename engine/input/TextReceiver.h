#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"

namespace mw {

// A component that takes keyboard entry while it has the focus (text fields). It gets the
// focus when the pointer goes down on it and loses it when the pointer goes down elsewhere
// or EventSystem::SetFocus moves it.
class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    // UTF-8 text typed (one or more characters).
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnKeyDown(KeyCode key) = 0;
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
};

}  // namespace mw
