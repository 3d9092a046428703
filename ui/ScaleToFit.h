#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"

namespace mw {

// Scales its content down (or up) so that the box around its shown children fits its own
// rectangle, then aligns that box inside it. Child boxes are measured relative to the own
// pivot, so a bottom-left pivot makes the box and the rectangle share their origin. Runs in
// the engine's layout pass while shown: when shown, and when its size or children change.
class ScaleToFit : public Component, public LayoutController {
public:
    bool moveToCorner = false;
    // 0 centre, 1 top left, 2 top centre, 3 top right, 4 left centre, 5 right centre,
    // 6 bottom left, 7 bottom centre, 8 bottom right; anything else moves nothing.
    int alignment = 0;
    float xMin = 0;
    float yMin = 0;
    float xMax = 0;
    float yMax = 0;
    float contentWidth = 0;
    float contentHeight = 0;

    void SetBoth();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void OnEnable() override;

private:
    void Measure();
    void Align();

    bool placing_ = false;  // its own writes are not news
};

}  // namespace mw
