#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

class Engine;

// The message icons, drawn by code and registered under their resource paths ("HD/icon-cross",
// "HD/Items/Item-4-Bone", ...). Icons are 128 units square, baked at twice that.
class IconArt {
public:
    static constexpr float kSize = 128.0f;
    static constexpr float kScale = 2.0f;
    static constexpr std::string_view kPickaxe = "HD/Items/Item-18-Pickaxe";

    // Registers every icon unless the registry has them already.
    static void Register(Engine& engine);

    // The three colours (handle, binding, head) a pickaxe tier (item 91 to 97) is drawn in;
    // empty for other items.
    static std::array<std::string_view, 3> PickaxeColours(int32_t itemID);

    // The pickaxe in two layers: `indexed` holds palette indices (red channel = index * 16)
    // for the recoloured parts, `overlay` the fixed outline and shine drawn over them.
    struct Layers {
        PixelCanvas indexed;
        PixelCanvas overlay;
    };
    static Layers PickaxeLayers();
    // The pickaxe with its indexed parts looked up in a palette row (see Utils::ColorPalette).
    static PixelCanvas RecolouredPickaxe(std::span<const Color> palette);
};

}  // namespace mw
