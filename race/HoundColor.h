#pragma once

namespace mw {

// An RGBA colour with channels in 0..1, as the coat tints and item colours are held.
struct HoundColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const HoundColor&) const = default;
};

}  // namespace mw
