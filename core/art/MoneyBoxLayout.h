#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;

// Fits a cash or token box around its row: the icon, then the amount at its laid-out width.
// The box's first child is the row; the row holds the icon and the amount text.
class MoneyBoxLayout : public Component, public LayoutController {
public:
    static constexpr float kIconSize = 56.0f;
    static constexpr float kGap = 12.0f;
    static constexpr float kPadding = 20.0f;
    static constexpr float kMinTextWidth = 60.0f;

    // A box beside this one (the tokens after the cash): it stays at nextMinX until this one
    // grows to within nextGap of it, then moves along.
    WeakRef<GameObject> next;
    float nextMinX = 0.0f;
    float nextGap = 24.0f;
    // A right-anchored box after this one (the player's name): it narrows, down to nothing,
    // so that its left edge stays nextGap beyond this box, and is never wider than its own.
    WeakRef<GameObject> squeezed;
    float squeezedWidth = 0.0f;

    void RebuildLayout() override;
};

}  // namespace mw
