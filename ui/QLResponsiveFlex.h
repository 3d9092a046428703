#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

class QLFlexContainer;

// Turns a flex container of sections (a child of this object) into a row when this object's
// parent is wider than tall and into a column otherwise. A row is scaled down to fit the
// parent whole and centred in it; a column is scaled down to the parent's width and starts at
// the top. This object takes the parent's width and the content's height (at least the
// parent's), so a ScrollView on the parent scrolls a column longer than the window. Lays out
// when started, when the parent is resized and when the sections change size.
class QLResponsiveFlex : public Component, public LayoutController {
public:
    WeakRef<QLFlexContainer> flex;
    // A parent at least this many times as wide as tall lays the sections out in a row.
    float rowAspect = 1.0f;

    bool IsRow() const { return row_; }
    void Fit();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Request();
    bool due_ = false;
    bool placing_ = false;  // its own writes are not news
    bool row_ = true;
};

}  // namespace mw
