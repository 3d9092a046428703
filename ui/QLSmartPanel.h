#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "ui/LayoutWatch.h"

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

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    LayoutWatch watch_{LayoutWatch::kOwnSize | LayoutWatch::kParentSize};
    bool due_ = false;
    void Request();
};

}  // namespace mw
