/*
 * Paints a short label in two passes: the first turns the text's bytes into glyphs and sums their
 * advances, the second rasterizes each glyph and composites it onto the pen's canvas. The full
 * width has to be known before the first glyph is placed, because half of it is taken off the
 * centre to find the start.
 */
#include "core/art/ArtText.h"

#include <cmath>
#include <vector>

#include "core/art/ArtPen.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace mw {

void ArtText::Centred(ArtPen& pen, const FontLibrary* fonts, std::string_view text, float x,
                      float y, float height, Color color) {
    if (!fonts || text.empty()) {
        return;
    }
    const Font& font = fonts->Face(true, false);
    // Digits and capitals stand about 0.72 em high in the game's face.
    const float px = height / 0.72f * pen.Density();
    std::vector<int> glyphs;
    float width = 0;
    for (char ch : text) {
        int g = font.GlyphIndex(static_cast<unsigned char>(ch));
        glyphs.push_back(g);
        width += font.Advance(g) * px;
    }
    Vec2 centre = pen.P(x, y);
    float penX = centre.x - width / 2;
    // With height 18 and density 2, px is 50, capitals stand about 36 pixels high and the baseline
    // lies 18 pixels below the centre.
    const float baseline = centre.y + height * pen.Density() / 2;
    std::vector<uint8_t> coverage;
    for (int g : glyphs) {
        GlyphBox box = font.Box(g, px);
        if (box.Width() > 0 && box.Height() > 0) {
            // The buffer is reused, so the coverage of the previous glyph is cleared first.
            coverage.assign(static_cast<size_t>(box.Width() * box.Height()), 0);
            font.Rasterize(g, px, coverage.data(), box.Width());
            PixelCanvas glyph(box.Width(), box.Height());
            for (int gy = 0; gy < box.Height(); ++gy) {
                for (int gx = 0; gx < box.Width(); ++gx) {
                    float a = coverage[static_cast<size_t>(gy * box.Width() + gx)] / 255.0f;
                    if (a > 0) {
                        glyph.Set(gx, gy, color.WithAlpha(color.a * a));
                    }
                }
            }
            pen.Canvas().Composite(glyph, static_cast<int>(std::lround(penX)) + box.x0,
                                   static_cast<int>(std::lround(baseline)) + box.y0);
        }
        // penX keeps its fraction and only the composite position is rounded, so rounding errors
        // do not add up along the label.
        penX += font.Advance(g) * px;
    }
}

}  // namespace mw
