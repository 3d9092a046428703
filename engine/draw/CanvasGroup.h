#pragma once

#include "engine/core/Component.h"

namespace mw {

// Fades its object and everything under it (opacities of nested groups multiply), and can
// take the subtree out of pointer hit tests.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // False: nothing under it takes pointer hits.
    bool blocksRaycasts = true;
    // False: controls under it should ignore input (read by controls).
    bool interactable = true;
};

}  // namespace mw
