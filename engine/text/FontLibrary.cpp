/*
 * Holds four style slots of one family plus up to two fallback faces, and picks the face and glyph
 * for a code point. Load fails as a whole if any named file cannot be read, and insists on a
 * regular face, which lets Face end at slot 0 without a null check. Resolved glyphs point to fonts
 * the library owns, so they are valid only while it lives.
 */
#include "engine/text/FontLibrary.h"

namespace mw {

std::unique_ptr<FontLibrary> FontLibrary::Load(const FontPaths& paths, std::string* error) {
    std::unique_ptr<FontLibrary> lib(new FontLibrary());
    const std::string* styled[4] = {&paths.regular, &paths.bold, &paths.italic, &paths.boldItalic};
    if (paths.regular.empty()) {
        if (error)
            *error = "cannot load font '': no regular face given";
        return nullptr;
    }
    for (int i = 0; i < 4; ++i) {
        if (styled[i]->empty())
            continue;
        lib->faces_[i] = Font::Load(*styled[i], error);
        if (!lib->faces_[i])
            return nullptr;
    }
    if (!paths.fallback.empty()) {
        lib->fallback_ = Font::Load(paths.fallback, error);
        if (!lib->fallback_)
            return nullptr;
    }
    if (!paths.fallbackBold.empty()) {
        lib->fallbackBold_ = Font::Load(paths.fallbackBold, error);
        if (!lib->fallbackBold_)
            return nullptr;
    }
    return lib;
}

const Font& FontLibrary::Face(bool bold, bool italic) const {
    // Matches the order of styled in Load: bold adds 1 and italic adds 2, so bold italic is 3.
    const int index = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (faces_[index])
        return *faces_[index];
    // A missing bold italic is closer to bold than to italic.
    if (index == 3 && faces_[1])
        return *faces_[1];
    return *faces_[0];
}

ResolvedGlyph FontLibrary::Resolve(char32_t codepoint, bool bold, bool italic) const {
    const Font& face = Face(bold, italic);
    if (int g = face.GlyphIndex(codepoint))
        return {&face, g};
    // Bold text uses the plain fallback when no bold one was loaded.
    const Font* fallback = bold && fallbackBold_ ? fallbackBold_.get() : fallback_.get();
    if (fallback) {
        if (int g = fallback->GlyphIndex(codepoint))
            return {fallback, g};
    }
    // A no-break space the face lacks is still a space.
    if (codepoint == 0x00A0)
        if (int g = face.GlyphIndex(' '))
            return {&face, g};
    return {&face, 0};
}

}  // namespace mw
