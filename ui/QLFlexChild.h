#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"

namespace mw {

class Graphic;
class QLFlexContainer;

// A child of a QLFlexContainer: fixed (grow 0) or taking a share of the free space, placed
// across the main axis by its alignment. Tells its container when it is shown or hidden (its
// size changes reach the container from the engine). A disabled one takes no part.
//
// With fitContent, a fixed child is as long along the main axis as a graphic wants to be (a
// text: its laid-out lines, at the width it has now) plus contentPadding, at least minSize;
// a new preferred size of that graphic lays the container out again.
class QLFlexChild : public Component, public LayoutController {
public:
    enum class Alignment { START = 0, CENTER = 1, STRETCH = 2, SCALE = 3, END = 4 };

    // Set by the container at each layout.
    WeakRef<QLFlexContainer> flexContainer;
    float grow = 0;
    Alignment align = Alignment::CENTER;
    // Last measured size (rectangle size times scale).
    Vec2 size;
    bool fitContent = false;
    // The graphic that sets the size: this object's own when unset.
    WeakRef<Graphic> content;
    float contentPadding = 0;
    float minSize = 0;

    void SetContainer(QLFlexContainer* container);
    // SCALE only: scales uniformly so the cross-axis size fills the content area.
    void ScaleIfNeeded();
    Vec2 GetSize();
    // Scale 1 and this main-axis size.
    void SetSize(float mainSize);
    // Places the top-left corner at startPos along the main axis; returns the position after it.
    float Position(float startPos);
    void NotifyParentOfChange();
    // fitContent only: takes the main-axis size from the content graphic.
    void FitContent();

    void RebuildLayout() override {}
    void OnLayoutChanged(unsigned changes) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mw
