#pragma once

namespace mw {

// A component that places or sizes interface rectangles (layout groups, fitters). The engine
// calls it when its object was marked for rebuild, children before parents.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void RebuildLayout() = 0;
};

}  // namespace mw
