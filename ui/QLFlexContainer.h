#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

// A flex-box style row or column: children with a QLFlexChild are laid out one after another
// along the main axis, fixed ones at their size, growing ones sharing the free space by their
// grow values, and placed across by their own alignment. Lays out in the engine's layout pass
// whenever it is due: at start, when shown, resized, moved under another parent, or when its
// children change (the engine's notices; a container nobody changes costs nothing per frame).
// A container inside another container waits for the outer one.
class QLFlexContainer : public Component, public LayoutController {
public:
    enum class Alignment { START = 0, CENTER = 1, END = 2 };

    bool horizontal = true;
    float paddingLeft = 0;
    float paddingTop = 0;
    float paddingRight = 0;
    float paddingBottom = 0;
    float spacing = 0;
    Alignment align = Alignment::CENTER;
    // The content area of the last layout: own rectangle less padding and gaps, relative to
    // the top-left corner (y up, so it lies below 0).
    Rect contentContainerRect;
    // Sum of the laid-out children's sizes along both axes.
    Vec2 contentSize;
    bool needsLayout = true;
    // Resize the container to its content along the main axis after a layout.
    bool resizeSelf = false;

    // Lays out now unless an enclosing container is due first (then it stays due).
    void LayoutChildren();
    Rect GetContentArea();
    // Marks a layout as due and asks the engine for a layout pass.
    void SetNeedsLayout();

    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    // While it places its children, the notices of its own writes are not news.
    bool placing_ = false;
};

}  // namespace mw
