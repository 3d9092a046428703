/*
 * Rasterises glyphs on first request and packs them into RGBA pages that are uploaded as textures.
 * Get caches an entry per font, glyph and pixel size, using Place to find room, and marks the page
 * dirty; PageTexture uploads a dirty page. Requesting a frame's glyphs before fetching its page
 * textures lets one upload cover them all.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace mw {

struct GlyphAtlas::Page {
    // A row of glyphs: the first one placed fixes the height, and x is the next free column.
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    std::vector<uint8_t> rgba;
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::shared_ptr<Texture> texture;
    bool dirty = true;
};

GlyphAtlas::GlyphAtlas(Renderer& renderer, int pageSize)
    : renderer_(renderer), pageSize_(std::max(64, pageSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

// Tries, page by page, an existing shelf and then a new shelf below the others, and adds a page
// only when none has room. False means the rectangle is larger than a page, and the outputs are
// then untouched.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_)
        return false;
    for (size_t p = 0; p < pages_.size(); ++p) {
        Page& pg = *pages_[p];
        // A rectangle 12 high accepts shelves 12 to 18 high, so small glyphs do not waste tall
        // rows.
        for (Page::Shelf& s : pg.shelves) {
            // Reuse a shelf only when it is not much taller than the glyph.
            if (s.height >= h && s.height <= h + h / 3 + 2 && pageSize_ - s.x >= w) {
                page = static_cast<int>(p);
                x = s.x;
                y = s.y;
                s.x += w;
                return true;
            }
        }
        if (pageSize_ - pg.nextY >= h) {
            pg.shelves.push_back({pg.nextY, h, w});
            page = static_cast<int>(p);
            x = 0;
            y = pg.nextY;
            pg.nextY += h;
            return true;
        }
    }
    auto pg = std::make_unique<Page>();
    pg->rgba.assign(static_cast<size_t>(pageSize_) * pageSize_ * 4, 0);
    // White everywhere so filtering at glyph edges blends towards white, not black.
    for (size_t i = 0; i < pg->rgba.size(); i += 4)
        pg->rgba[i] = pg->rgba[i + 1] = pg->rgba[i + 2] = 255;
    pg->shelves.push_back({0, h, w});
    pg->nextY = h;
    pages_.push_back(std::move(pg));
    page = static_cast<int>(pages_.size()) - 1;
    x = 0;
    y = 0;
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
    auto id = fontIds_.find(&font);
    if (id == fontIds_.end())
        id = fontIds_.emplace(&font, static_cast<uint32_t>(fontIds_.size())).first;
    // The font's number, the pixel size and the glyph index take 16, 16 and 32 bits, from the top
    // down.
    const uint64_t key = (static_cast<uint64_t>(id->second) << 48) |
                         (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
                         static_cast<uint32_t>(glyph);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end())
        return it->second;

    AtlasGlyph g;
    const float size = static_cast<float>(pixelSize);
    g.box = font.Box(glyph, size);
    const int w = g.box.Width(), h = g.box.Height();
    // Page stays -1 when nothing was placed, as for a blank glyph; the entry is still cached with
    // its box.
    int page = -1, x = 0, y = 0;
    // One pixel of clear border keeps neighbours out of filtered samples.
    if (renderer_.Draws() && w > 0 && h > 0 && Place(w + 2, h + 2, page, x, y)) {
        std::vector<uint8_t> alpha(static_cast<size_t>(w) * h, 0);
        font.Rasterize(glyph, size, alpha.data(), w);
        Page& pg = *pages_[page];
        for (int row = 0; row < h; ++row) {
            // The added ones skip the clear border: on a 64-pixel page, a glyph placed at 0, 0
            // starts at byte (64 + 1) * 4 = 260.
            uint8_t* out = &pg.rgba[((static_cast<size_t>(y) + 1 + row) * pageSize_ + x + 1) * 4];
            for (int col = 0; col < w; ++col)
                out[col * 4 + 3] = alpha[static_cast<size_t>(row) * w + col];
        }
        pg.dirty = true;
        const float inv = 1.0f / static_cast<float>(pageSize_);
        g.page = page;
        g.uv = {static_cast<float>(x + 1) * inv, static_cast<float>(y + 1) * inv,
                static_cast<float>(w) * inv, static_cast<float>(h) * inv};
    }
    return glyphs_.emplace(key, g).first->second;
}

const Texture* GlyphAtlas::PageTexture(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size()))
        return nullptr;
    Page& pg = *pages_[page];
    if (pg.dirty) {
        // A failed update replaces the texture, so fetch the pointer again rather than keep it.
        if (!pg.texture || !renderer_.UpdateTexture(*pg.texture, pg.rgba.data()))
            pg.texture = renderer_.CreateTexture(pageSize_, pageSize_, pg.rgba.data());
        pg.dirty = false;
        ++uploads_;
    }
    return pg.texture.get();
}

}  // namespace mw
