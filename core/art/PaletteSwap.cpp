/*
 * Recolours an indexed picture pixel by pixel: red is rounded to an index, the index picks a
 * palette colour, and the result goes to a new canvas of the same size, leaving the source as it
 * was.
 */
#include "core/art/PaletteSwap.h"

#include <cstddef>

namespace mw {

Color PaletteSwap::IndexColor(int index) {
    return Color(static_cast<float>(index * 16) / 255.0f, 0.0f, 0.0f, 1.0f);
}

int PaletteSwap::IndexOf(uint8_t red) {
    // Adding half a step rounds to the nearest index, so reds 40 to 55 all give 3 and a small
    // drift in the stored value does no harm.
    return (static_cast<int>(red) + 8) / 16;
}

PixelCanvas PaletteSwap::Apply(const PixelCanvas& indexed, std::span<const Color> palette) {
    PixelCanvas out(indexed.Width(), indexed.Height());
    const auto& src = indexed.Pixels();
    auto& dst = out.Pixels();
    for (size_t i = 0; i + 3 < src.size(); i += 4) {
        const uint8_t alpha = src[i + 3];
        if (alpha == 0) {
            continue;
        }
        const int index = IndexOf(src[i]);
        if (index <= 0 || static_cast<size_t>(index) >= palette.size()) {
            continue;
        }
        const Color c = palette[static_cast<size_t>(index)];
        auto channel = [](float v) {
            return static_cast<uint8_t>((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f);
        };
        dst[i] = channel(c.r);
        dst[i + 1] = channel(c.g);
        dst[i + 2] = channel(c.b);
        // A coverage of 128 with a palette alpha of 0.5 gives 64.
        dst[i + 3] = static_cast<uint8_t>(static_cast<float>(alpha) * (c.a < 0 ? 0 : c.a));
    }
    return out;
}

}  // namespace mw
