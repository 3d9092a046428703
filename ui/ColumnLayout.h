#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"

namespace mw {

// A grid of `cols` equal columns filled row by row from the top left; each child keeps its
// height and gets the column width. The layout's height becomes that of its rows, the last
// one included even when it is not full; each row is as high as its highest child. Lays out
// when started, when its children change and when its width changes.
class ColumnLayout : public Component, public LayoutController {
public:
    int32_t cols = 2;
    float hGap = 0;
    float vGap = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    void FitToParentContainer();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Start() override;

private:
    bool due_ = false;
    bool placing_ = false;  // its own writes are not news
};

}  // namespace mw
