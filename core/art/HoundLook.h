#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "race/HoundColor.h"

namespace mw {

// What makes one hound's art different from another's: its three coat colours (body, racing
// blanket, collar) and the number on its blanket (0: none).
struct HoundLook {
    Color color1 = Color::FromRGB(0xB07A4A);
    Color color2 = Color::FromRGB(0xD9534F);
    Color color3 = Color::FromRGB(0x2C3E55);
    int32_t number = 0;

    bool operator==(const HoundLook&) const = default;

    static Color ToColor(const HoundColor& c) { return {c.r, c.g, c.b, 1.0f}; }
};

}  // namespace mw
