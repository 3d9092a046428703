#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mw {

// Where a rasterised glyph sits relative to the pen on the baseline, in pixels (y down).
struct GlyphBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// One TrueType face read with stb_truetype. Sizes are em sizes in pixels; metrics come back
// as fractions of the em so they scale to any size. Glyph lookups and kerning are cached.
class Font {
public:
    // Null with "cannot load font 'path': reason" in *error.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // Glyph index of a code point; 0 when the face has none.
    int GlyphIndex(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

    // Above the baseline (positive), below it (negative), and the gap between lines; in ems.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;

    GlyphBox Box(int glyph, float pixelSize) const;
    // Writes the glyph's coverage (Box-sized) into out with the given row stride.
    void Rasterize(int glyph, float pixelSize, uint8_t* out, int stride) const;

private:
    Font();
    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<uint8_t> data_;
    std::string path_;
    float emScale_ = 1.0f;  // font units to ems
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    mutable std::unordered_map<char32_t, int> glyphs_;
    mutable std::unordered_map<int, float> advances_;
    mutable std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace mw
