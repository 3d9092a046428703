#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"

namespace mw {

// Scales its rectangle uniformly so it fits its parent: by the height when the parent is
// relatively wider (and fitVertical), else by the width (when fitHorizontal). Runs when
// started and again whenever the parent's size changes.
class ScaleToFitNew : public Component, public LayoutController {
public:
    bool fitVertical = true;
    bool fitHorizontal = true;

    void ScaleToFitParentContainer();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Start() override;

private:
    bool due_ = false;
    bool started_ = false;
};

}  // namespace mw
