/*
 * Reads one TrueType face into memory and answers metric, kerning and bitmap queries through
 * stb_truetype. Load keeps the file's bytes in data_ because stbtt_fontinfo points into them, so
 * they must stay unchanged as long as the font lives. Lengths are held per em and multiplied by a
 * pixel size on use. The const lookups fill mutable caches, so sharing a Font between threads
 * needs outside locking.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace mw {

struct Font::Info {
    stbtt_fontinfo info;
};

Font::Font() : info_(std::make_unique<Info>()) {}
// Defaulted here, where Info is complete, as unique_ptr needs in order to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<Font> {
        if (error)
            *error = "cannot load font '" + path + "': " + reason;
        return nullptr;
    };
    // Cleared so that a value left by some earlier call is not reported as the reason the open
    // failed.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(errno ? std::strerror(errno) : "cannot open the file");
    std::unique_ptr<Font> font(new Font());
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, and the 64 MiB cap is checked before any memory is reserved.
    if (size < 0 || size > (64 << 20))
        return fail(size < 0 ? "read error" : "file too large");
    font->data_.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(font->data_.data()), size))
        return fail("read error");
    // stb_truetype trusts the tables it is given; check the header fits before handing it over.
    if (font->data_.size() < 12)
        return fail("not a TrueType font");
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->info, font->data_.data(), offset))
        return fail("not a TrueType font");
    font->path_ = path;
    const stbtt_fontinfo* info = &font->info_->info;
    // The scale for a one-pixel em turns font units into ems: with 2048 units per em, an advance
    // of 1024 becomes 0.5.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(gap) * font->emScale_;
    return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end())
        return it->second;
    int g = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
    // Glyph 0, the result for an absent code point, is cached too, so it is searched for once.
    glyphs_.emplace(codepoint, g);
    return g;
}

float Font::Advance(int glyph) const {
    auto it = advances_.find(glyph);
    if (it != advances_.end())
        return it->second;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->info, glyph, &advance, &bearing);
    float a = static_cast<float>(advance) * emScale_;
    advances_.emplace(glyph, a);
    return a;
}

float Font::Kerning(int left, int right) const {
    if (left == 0 || right == 0)
        return 0.0f;
    // The left glyph takes the upper 32 bits, so the pairs (3, 7) and (7, 3) get different keys.
    const uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto it = kerning_.find(key);
    if (it != kerning_.end())
        return it->second;
    float k = static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->info, left, right)) * emScale_;
    kerning_.emplace(key, k);
    return k;
}

GlyphBox Font::Box(int glyph, float pixelSize) const {
    GlyphBox b;
    const float scale = emScale_ * pixelSize;
    stbtt_GetGlyphBitmapBox(&info_->info, glyph, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
    if (b.x1 < b.x0 || b.y1 < b.y0)
        b = {};
    return b;
}

void Font::Rasterize(int glyph, float pixelSize, uint8_t* out, int stride) const {
    // out must have room for Box with these same arguments, Height() rows at the given stride;
    // blank glyphs leave it untouched.
    GlyphBox b = Box(glyph, pixelSize);
    if (b.Width() <= 0 || b.Height() <= 0)
        return;
    const float scale = emScale_ * pixelSize;
    stbtt_MakeGlyphBitmap(&info_->info, out, b.Width(), b.Height(), stride, scale, scale, glyph);
}

}  // namespace mw
