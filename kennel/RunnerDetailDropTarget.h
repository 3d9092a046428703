#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

// The short profile's drop zone: a treat dropped on a friend's hound is given to it.
class RunnerDetailDropTarget : public Component, public DropHandler {
public:
    void OnDrop(const PointerEventData& data) override;
};

}  // namespace mw
