#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"

namespace mw {

// A glyph in the atlas: its page, uv rectangle and pixel box relative to the pen.
struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (space, or a renderer that does not draw)
    Rect uv;
    GlyphBox box;
};

// Glyphs rasterised on demand, per face and pixel size, into white-with-alpha pages that
// vertex colours tint. A page is uploaded to the renderer when it is first drawn after a
// change, not on every new glyph. Must not outlive the renderer.
class GlyphAtlas {
public:
    explicit GlyphAtlas(Renderer& renderer, int pageSize = 1024);
    ~GlyphAtlas();

    const AtlasGlyph& Get(const Font& font, int glyph, int pixelSize);
    // The page's texture, uploaded first if glyphs were added since.
    const Texture* PageTexture(int page);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // How many uploads have been made (for tests and stats).
    int Uploads() const { return uploads_; }
    int PageSize() const { return pageSize_; }

private:
    struct Page;
    bool Place(int w, int h, int& page, int& x, int& y);

    Renderer& renderer_;
    int pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<const Font*, uint32_t> fontIds_;
    int uploads_ = 0;
};

}  // namespace mw
