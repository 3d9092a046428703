#pragma once

#include "engine/math/Vec2.h"

namespace mw {

// How a canvas scales with the screen: from a reference resolution, matching its width (0),
// its height (1) or a blend (logarithmic, so 0.5 treats a doubled width and a halved height
// alike).
struct CanvasScaler {
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    // Canvas units per screen pixel inverse: screen pixels per canvas unit.
    float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace mw
