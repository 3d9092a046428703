#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

// Put beside a Text: a click on a <link=id> region calls onLink with the id.
class LinkClickHandler : public Component, public PointerClickHandler {
public:
    std::function<void(const std::string&)> onLink;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace mw
