#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

// Put beside a rich Text: a click on a <link=id> runs callback with the id; a click beside
// every link does nothing.
class ClickableLinks : public Component, public PointerClickHandler {
public:
    std::function<void(const std::string& linkId)> callback;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace mw
