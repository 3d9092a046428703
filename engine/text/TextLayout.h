#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/text/RichText.h"

namespace mw {

class FontLibrary;
class GlyphAtlas;
class SpriteBatch;
class Texture;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
enum class TextOverflow {
    Overflow,  // lines that do not fit are still laid out (and Overflows() says so)
    Truncate,  // only whole lines that fit; the last one ends in "…"
};

// What a layout depends on besides the text. Units are the text's own (e.g. reference
// pixels); pixelScale turns units into target pixels so glyphs are rasterised crisp.
struct TextSettings {
    float size = 32.0f;
    float pixelScale = 1.0f;
    float width = std::numeric_limits<float>::infinity();   // infinity: no limit
    float height = std::numeric_limits<float>::infinity();  // infinity: no limit
    bool wrap = true;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    TextOverflow overflow = TextOverflow::Overflow;
    Color color = Color::White();
    bool operator==(const TextSettings&) const = default;
};

// A glyph ready to draw: rect in box space (units, origin top left of the box, y down).
struct PositionedGlyph {
    int page = -1;  // atlas page; -1 when there is no atlas
    Rect uv;
    Rect rect;
    Color color;
};

// Where an inline sprite goes; the caller draws it (sprites are the engine's, not ours).
struct SpriteSlot {
    int index = -1;
    std::string name;
    Rect rect;
    Color color;  // white with the text's alpha: icons keep their own colours
    std::string link;
};

// A link's id and the rectangles it covers, one per line it spans.
struct LinkRegion {
    std::string id;
    std::vector<Rect> rects;
};

struct TextLine {
    float top = 0.0f;  // box space
    float height = 0.0f;
    float baseline = 0.0f;  // box space
    float x = 0.0f;         // left edge after alignment
    float width = 0.0f;     // without trailing spaces
    std::string text;       // what the line shows (UTF-8; sprites as U+FFFC)
};

// Lays rich text out in a box: word wrap (at spaces and after hyphens, never at U+00A0,
// between characters for a word longer than the line), alignment, line spacing, truncation
// with an ellipsis, inline sprites and link regions. The result is cached: Update recomputes
// only when the text or the settings changed.
class TextLayout {
public:
    // atlas may be null: metrics and rectangles only, no uv (headless logic runs).
    TextLayout(const FontLibrary& fonts, GlyphAtlas* atlas);

    // Returns true when the layout was recomputed.
    bool Update(std::string_view text, const TextSettings& settings);
    // Width over height of a sprite; square when not set. Changing it invalidates.
    void SetSpriteAspect(std::function<float(const SpriteSlot&)> aspect);
    void Invalidate() { valid_ = false; }

    const RichText& Parsed() const { return parsed_; }
    const TextSettings& Settings() const { return settings_; }
    const std::vector<TextLine>& Lines() const { return lines_; }
    const std::vector<PositionedGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<SpriteSlot>& Sprites() const { return sprites_; }
    const std::vector<LinkRegion>& Links() const { return links_; }
    // Bounding size of the laid-out lines.
    Vec2 ContentSize() const { return contentSize_; }
    // The laid-out content is wider or taller than the box.
    bool Overflows() const { return overflows_; }
    // Text was cut (and an ellipsis added).
    bool Truncated() const { return truncated_; }
    // The link under a point in box space, or empty.
    std::string LinkAt(Vec2 point) const;
    // How often the layout was recomputed (for tests of the cache).
    int Recomputes() const { return recomputes_; }

    // Draws the glyphs with the box's top left at origin, box units times scale in target
    // pixels, colours multiplied by tint. Sprites are left to the caller.
    void Draw(SpriteBatch& batch, Vec2 origin, float scale, Color tint = Color::White()) const;

private:
    void Compute();

    const FontLibrary& fonts_;
    GlyphAtlas* atlas_;
    std::function<float(const SpriteSlot&)> aspect_;
    std::string text_;
    TextSettings settings_;
    bool valid_ = false;
    RichText parsed_;
    std::vector<TextLine> lines_;
    std::vector<PositionedGlyph> glyphs_;
    std::vector<SpriteSlot> sprites_;
    std::vector<LinkRegion> links_;
    Vec2 contentSize_;
    bool overflows_ = false;
    bool truncated_ = false;
    int recomputes_ = 0;
};

}  // namespace mw
