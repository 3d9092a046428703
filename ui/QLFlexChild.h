#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"

namespace mw {

class QLFlexContainer;

// A child of a QLFlexContainer: fixed (grow 0) or taking a share of the free space, placed
// across the main axis by its alignment. Tells its container when its size changes or it is
// shown or hidden.
class QLFlexChild : public Component {
public:
    enum class Alignment { START = 0, CENTER = 1, STRETCH = 2, SCALE = 3, END = 4 };

    // Set by the container at each layout.
    WeakRef<QLFlexContainer> flexContainer;
    float grow = 0;
    Alignment align = Alignment::CENTER;
    // Last measured size (rectangle size times scale).
    Vec2 size;

    void SetContainer(QLFlexContainer* container);
    // SCALE only: scales uniformly so the cross-axis size fills the content area.
    void ScaleIfNeeded();
    Vec2 GetSize();
    // Scale 1 and this main-axis size.
    void SetSize(float mainSize);
    // Places the top-left corner at startPos along the main axis; returns the position after it.
    float Position(float startPos);
    void NotifyParentOfChange();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace mw
