#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"

namespace mw {

// A panel that keeps a readable width: as wide as its parent less a gutter on each side, at
// most maxWidth plus the gutters, and never below minWidth less the gutters (even when that is
// wider than the parent). Resizes when created, shown, or when it or its parent is resized.
class QLSmartPanel : public Component, public LayoutController {
public:
    float minWidth = 0;
    float maxWidth = 0;
    float minGutter = 10;

    void Resize();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool due_ = false;
    bool placing_ = false;  // its own writes are not news
    void Request();
};

}  // namespace mw
