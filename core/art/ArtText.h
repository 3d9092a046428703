#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace mw {

class ArtPen;
class FontLibrary;

// Bold labels painted into baked art (box numbers, distance signs), with the game's font.
class ArtText {
public:
    // Draws text centred on (x, y) in pen units, `height` units from cap top to baseline.
    // Nothing is drawn without fonts.
    static void Centred(ArtPen& pen, const FontLibrary* fonts, std::string_view text, float x,
                        float y, float height, Color color);
};

}  // namespace mw
