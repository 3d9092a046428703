#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

// Registers itself as the window-resize hook of the web build; the resizing itself is done by
// WebLayoutResizer.
class WebGLResize : public Component {
public:
    static WeakRef<WebGLResize> instance;

protected:
    void Awake() override { instance = this; }
};

}  // namespace mw
