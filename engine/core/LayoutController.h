#pragma once

namespace mw {

// A component that places or sizes interface rectangles (layout groups, fitters). The engine
// tells it when something it may depend on changed (OnLayoutChanged, as it happens, nothing
// per frame); it then asks for a rebuild (Engine::MarkLayoutForRebuild), and the engine calls
// RebuildLayout in its layout pass, children before parents.
class LayoutController {
public:
    // What changed, as a mask in OnLayoutChanged.
    enum Change : unsigned {
        kNone = 0,
        kOwnSize = 1,      // its own rectangle's size or scale
        kParent = 2,       // its object moved under another parent
        kParentSize = 4,   // the parent rectangle's size
        kChildren = 8,     // children added, removed, reordered, shown or hidden
        kChildSizes = 16,  // a child rectangle's size or scale, or a child's preferred size
        kContent = 32,     // a graphic of its own object reports a new preferred size
    };

    virtual ~LayoutController() = default;
    virtual void RebuildLayout() = 0;
    virtual void OnLayoutChanged(unsigned changes) { (void)changes; }
};

}  // namespace mw
