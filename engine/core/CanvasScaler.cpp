/*
 * Blends the width and height ratios into one canvas scale.
 */
#include "engine/core/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace mw {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return 1.0f;
    }
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(screenWidth / referenceResolution.x);
    float lh = std::log2(screenHeight / referenceResolution.y);
    // With m at 0.5, ratios 2 and 0.5 have logs 1 and -1, which blend to 0: scale 1.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace mw
