#include "ui/TextFit.h"

#include <algorithm>

#include "engine/draw/Text.h"

namespace mw {

void TextFit::ShrinkToWidth(Text& text, float maxSize, float width) {
    // Measured whole: a truncating or shrinking text would measure only what fits.
    const TextOverflow overflow = text.overflow;
    const float minSize = text.minFontSize;
    text.overflow = TextOverflow::Overflow;
    text.minFontSize = 0.0f;
    text.fontSize = maxSize;
    const float natural = text.ContentSize().x;
    if (natural > width && natural > 0.0f && width > 0.0f) {
        // Advances grow with the size up to the rounding of small glyphs: from the proportional
        // size down in small steps until the line fits.
        float size = maxSize * width / natural;
        for (int i = 0; i < 8; ++i) {
            text.fontSize = std::max(1.0f, size);
            if (text.ContentSize().x <= width) {
                break;
            }
            size *= 0.95f;
        }
    }
    text.overflow = overflow;
    text.minFontSize = minSize;
}

}  // namespace mw
