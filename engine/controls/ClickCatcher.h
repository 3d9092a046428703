#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

// Runs an action on a press anywhere on its object's graphic: the screen-wide blocker behind
// an open drop-down list, which closes the list when the pointer goes down outside it.
class ClickCatcher : public Component, public PointerDownHandler {
public:
    std::function<void()> onPress;
    void OnPointerDown(const PointerEventData& data) override;
};

}  // namespace mw
