#pragma once

#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace mw {

// Where the faces are read from. An empty style path means "use the regular face"; an empty
// fallback path means no fallback.
struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
    std::string bold = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf";
    std::string italic = "/usr/share/fonts/truetype/lato/Lato-Italic.ttf";
    std::string boldItalic = "/usr/share/fonts/truetype/lato/Lato-BoldItalic.ttf";
    std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// A face and the glyph in it that draws a code point.
struct ResolvedGlyph {
    const Font* font = nullptr;
    int glyph = 0;
};

// The game's one type family in its four styles, with a fallback face for code points the
// family lacks (arrows, symbols, other scripts).
class FontLibrary {
public:
    // Null with a one-line error when a named face cannot be read.
    static std::unique_ptr<FontLibrary> Load(const FontPaths& paths = {},
                                             std::string* error = nullptr);

    const Font& Face(bool bold, bool italic) const;
    // The styled face's glyph, else the fallback's, else the styled face's missing-glyph box.
    ResolvedGlyph Resolve(char32_t codepoint, bool bold, bool italic) const;

private:
    FontLibrary() = default;
    std::unique_ptr<Font> faces_[4];  // regular, bold, italic, bold italic (may be null)
    std::unique_ptr<Font> fallback_;
    std::unique_ptr<Font> fallbackBold_;
};

}  // namespace mw
