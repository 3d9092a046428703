#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

// Palette replacement done on the CPU: a picture whose red channel holds a palette index
// (index * 16) is turned into colours by looking each index up in a palette row, keeping the
// picture's coverage as alpha. Index 0 and indices past the row stay transparent.
class PaletteSwap {
public:
    static constexpr int kPaletteWidth = 16;

    // The colour to draw index `index` with into an indexed picture.
    static Color IndexColor(int index);
    // The index an indexed pixel's red channel stands for.
    static int IndexOf(uint8_t red);
    static PixelCanvas Apply(const PixelCanvas& indexed, std::span<const Color> palette);
};

}  // namespace mw
