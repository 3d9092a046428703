#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

class Engine;
class Sprite;

// The pictures of the item icon's frame and of equipment: flat and raised backgrounds, the
// rarity glow, the padlock, the slot silhouettes and the expand sign, the hammer and the bin;
// and the blanket, goggles and collar drawn in palette indices so each piece is recoloured by
// its own palette row (see Utils::ColorPalette). 128 units square, baked at twice that.
class EquipmentArt {
public:
    static constexpr std::string_view kFlatBG = "Items/bg-flat";
    static constexpr std::string_view kRaisedBG = "Items/bg-raised";
    static constexpr std::string_view kGlow = "Items/glow";
    static constexpr std::string_view kPadlock = "Items/padlock";
    static constexpr std::string_view kExpand = "Items/slot-expand";
    static constexpr std::string_view kHammer = "Items/hammer";
    static constexpr std::string_view kBin = "Items/bin";

    // Registers every picture unless the registry has them already.
    static void Register(Engine& engine);

    // The silhouette an empty slot shows: 1 blanket, 2 goggles, 3 collar.
    static std::string_view SlotSilhouette(int slot);
    // True for the equipment icon numbers (12 goggles, 15 collar, 16 blanket).
    static bool IsEquipmentIcon(int itemIconID);

    // An equipment picture in two layers: palette indices (red = index * 16) and the fixed
    // outline and shine drawn over them.
    struct Layers {
        PixelCanvas indexed;
        PixelCanvas overlay;
    };
    static Layers EquipmentLayers(int itemIconID);
    static PixelCanvas Recoloured(int itemIconID, std::span<const Color> palette);
    // The recoloured picture of an equipment or pickaxe icon, baked once for each palette and
    // kept in the registry.
    static std::shared_ptr<const Sprite> RecolouredSprite(Engine& engine, int itemIconID,
                                                          std::span<const Color> palette);
};

}  // namespace mw
