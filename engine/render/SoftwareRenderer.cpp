/*
 * Rasterises triangles on the CPU into a frame of 32-bit RGBA words. DrawGeometry walks the index
 * list, sends pairs of triangles that form a flat-coloured upright rectangle to Target::Quad and
 * the rest to Target::Triangle; both clip to Bounds and blend with Over. Textures hold
 * premultiplied texels, plus smaller levels and resampled copies that are built when a draw first
 * needs them and thrown away when the pixels change. BeginFrame advances the frame counter that
 * dates those copies, and every so often drops the ones no longer drawn. ReadPixels hands the
 * frame out as bytes.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace mw {

namespace {

// Pixels are 32-bit words holding the bytes R, G, B, A in memory order (little endian).
inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Each argument must already be within 0..255; a larger one would spill into the next channel.
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline uint32_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
}

// 0..255 as a multiplier out of 256, so that 255 keeps a value whole.
inline uint32_t Factor(uint32_t k) {
    // 255 becomes 256, 128 becomes 129, and values below 128 stay as they are, so 0 still gives 0.
    return k + (k >> 7);
}

// Every channel times f / 256 (f from Factor).
inline uint32_t ScaleAll(uint32_t p, uint32_t f) {
    // Two channels are multiplied at once, each with 16 bits of room: 255 * 256 = 65280 still
    // fits, so neither runs into the other. G and A are shifted down first, so their products
    // already lie in the right bytes and need only the mask. A channel of 200 with f = 128 gives
    // 25600 >> 8 = 100.
    const uint32_t rb = (((p & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ga = (((p >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ga;
}

// A premultiplied source over the frame: SDL's blend, dst = src + dst * (1 - src alpha).
// The scaled destination never exceeds 255 - src alpha, so channels cannot overflow.
// Without branches (factor 0 keeps the source, 256 the frame) so loops of it vectorise.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    // With source alpha 128 the factor is 127, so a frame channel of 255 shrinks to 126 and a
    // source channel of 128 brings it to 254. This relies on premultiplied input: a source channel
    // above its alpha could carry into its neighbour.
    return src + ScaleAll(dst, Factor(255 - (src >> 24)));
}

// Interpolates two pixels channel by channel, f in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    // The two weights add up to 256, so a weighted sum is at most 255 * 256 and stays within its
    // 16 bits. f = 0 returns a exactly and f = 256 returns b.
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ga;
}

// A tint as factors for premultiplied texels.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;  // premultiplied bytes
    uint32_t fr = 256, fg = 256, fb = 256, fa = 256;
    bool white = true;
    bool gray = true;  // only alpha differs from white
    // Colour is multiplied by alpha here, with + 127 rounding the division to nearest. Red 1,
    // green 0.5, blue 0 and alpha 0.5 become the bytes 128, 64, 0, 128 and the factors 129, 64, 0,
    // 129.
    explicit Tint(const Color& c) {
        a = ToByte(c.a);
        r = (ToByte(c.r) * a + 127) / 255;
        g = (ToByte(c.g) * a + 127) / 255;
        b = (ToByte(c.b) * a + 127) / 255;
        fr = Factor(r);
        fg = Factor(g);
        fb = Factor(b);
        fa = Factor(a);
        // Compared after rounding to bytes, so a colour that differs from white by less than a
        // byte step still takes the cheaper path in Apply.
        gray = r == a && g == a && b == a;
        white = gray && a == 255;
    }
    uint32_t Apply(uint32_t p) const {
        if (white)
            return p;
        if (gray)
            return ScaleAll(p, fa);
        return Pack(((p & 0xFF) * fr) >> 8, (((p >> 8) & 0xFF) * fg) >> 8,
                    (((p >> 16) & 0xFF) * fb) >> 8, ((p >> 24) * fa) >> 8);
    }
    // The tint itself as a premultiplied colour (untextured drawing).
    uint32_t Solid() const { return Pack(r, g, b, a); }
};

// One image size of a texture, or one resampled copy: w * h words, row by row with no padding.
struct Level {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;  // premultiplied

    // Bilinear sample at 16.16 texel coordinates (texel centres at .5 already removed).
    uint32_t Sample(int32_t u, int32_t v) const {
        // The right shift rounds down for negative coordinates too, and the clamps then repeat the
        // edge texel. For u = -0.25 in 16.16, x is -1 and fx is 192; x0 and x1 both clamp to 0, so
        // the blend gives the first texel unchanged.
        const int x = u >> 16, y = v >> 16;
        const uint32_t fx = static_cast<uint32_t>((u >> 8) & 0xFF);
        const uint32_t fy = static_cast<uint32_t>((v >> 8) & 0xFF);
        const int x0 = std::clamp(x, 0, w - 1), x1 = std::clamp(x + 1, 0, w - 1);
        const int y0 = std::clamp(y, 0, h - 1), y1 = std::clamp(y + 1, 0, h - 1);
        const uint32_t* r0 = &px[static_cast<size_t>(y0) * w];
        const uint32_t* r1 = &px[static_cast<size_t>(y1) * w];
        return Lerp(Lerp(r0[x0], r0[x1], fx), Lerp(r1[x0], r1[x1], fx), fy);
    }
};

// Scaled copies not drawn for this many frames are dropped, looked for this often.
constexpr uint64_t kCopyLifetimeFrames = 240;
// The sweep runs on frame numbers divisible by 60, so it removes a copy between 241 and 300 frames
// after its last use: one last drawn in frame 59 goes at 300, one from frame 60 at 360.
constexpr uint64_t kCopySweepFrames = 60;

// A texture with its caches. Level 0 always exists and sets the reported size. The caches are
// mutable because drawing sees the texture as const yet fills them on demand, so they must be
// treated as state that a draw can change.
class SoftTexture : public Texture {
public:
    // Expects a positive size, which CreateTexture checks. The pixels start transparent, so a
    // texture made without data draws nothing until Set is called.
    SoftTexture(int w, int h, std::weak_ptr<int> owner) : owner_(std::move(owner)) {
        levels_.resize(1);
        levels_[0].w = w;
        levels_[0].h = h;
        levels_[0].px.assign(static_cast<size_t>(w) * h, 0);
    }
    int Width() const override { return levels_[0].w; }
    int Height() const override { return levels_[0].h; }
    // Copies not drawn since `frame` go: a panel closed or a size left behind keeps none.
    void DropCopiesBefore(uint64_t frame) const {
        std::erase_if(copies_, [frame](const Copy& c) { return c.lastUse < frame; });
    }
    // The only texel of a 1x1 texture, as a straight-alpha colour.
    Color SingleTexel() const {
        // Undoes the premultiplication, because Quad turns the result into a Tint, which
        // premultiplies again. A texel with red 64 and alpha 128 gives red 0.5 and alpha 128/255.
        // Zero alpha is handled apart since it would divide by zero.
        const uint32_t p = levels_[0].px[0];
        const float a = static_cast<float>(p >> 24);
        if (a == 0.0f)
            return Color::Clear();
        return {static_cast<float>(p & 0xFF) / a, static_cast<float>((p >> 8) & 0xFF) / a,
                static_cast<float>((p >> 16) & 0xFF) / a, a / 255.0f};
    }
    void AddBytes(SoftwareRenderer::MemoryStats& m) const {
        ++m.textures;
        m.textureBytes += levels_[0].px.size() * sizeof(uint32_t);
        // Counting starts at 1 because level 0 has been counted as the texture itself.
        for (size_t i = 1; i < levels_.size(); ++i) {
            m.mipBytes += levels_[i].px.size() * sizeof(uint32_t);
        }
        for (const Copy& c : copies_) {
            m.copyBytes += c.level.px.size() * sizeof(uint32_t);
        }
    }
    // The expired check keeps an orphaned texture from matching a null token, as lock() would give
    // null as well.
    bool BelongsTo(const std::shared_ptr<int>& alive) const {
        return !owner_.expired() && owner_.lock() == alive;
    }

    // Reads width * height * 4 bytes of straight-alpha pixels and stores them premultiplied,
    // rounded to nearest: 200 at alpha 128 becomes 100. Filtering and blending both depend on that
    // form.
    void Set(const uint8_t* rgba) {
        Level& l = levels_[0];
        for (size_t i = 0; i < l.px.size(); ++i) {
            const uint32_t a = rgba[i * 4 + 3];
            l.px[i] = Pack((rgba[i * 4] * a + 127) / 255, (rgba[i * 4 + 1] * a + 127) / 255,
                           (rgba[i * 4 + 2] * a + 127) / 255, a);
        }
        // Smaller levels and copies were made from the old pixels, so they go; the next draw that
        // needs them builds them again.
        levels_.resize(1);
        mipsBuilt_ = false;
        copies_.clear();
    }

    // The level to sample when one target pixel spans `texels` texels of level 0: minified
    // at most two times more, so bilinear filtering does not skip texels.
    const Level& LevelFor(float texels) const {
        if (texels < 2.0f)
            return levels_[0];
        if (!mipsBuilt_)
            BuildMips();
        // Each step to a smaller level halves the texels per pixel. For 5 texels the values run 5,
        // 2.5, 1.25, so level 2 is used. The search also ends at the last level, however strong
        // the reduction.
        size_t level = 0;
        while (texels >= 2.0f && level + 1 < levels_.size()) {
            texels *= 0.5f;
            ++level;
        }
        return levels_[level];
    }
    // The uv rectangle resampled to w x h pixels (bilinear from the right mip level). Sprites
    // are drawn at the same size frame after frame, so a few copies are kept per texture and
    // each frame only blends them.
    const Level& Scaled(float u0, float v0, float u1, float v1, int w, int h, uint64_t frame,
                        int* resamples) const {
        // The key is compared exactly, floats included: a copy is reused only for the same uv
        // rectangle at the same pixel size. A hit renews lastUse, which keeps the copy from both
        // eviction and the sweep.
        for (Copy& c : copies_) {
            if (c.u0 == u0 && c.v0 == v0 && c.u1 == u1 && c.v1 == v1 && c.level.w == w &&
                c.level.h == h) {
                c.lastUse = frame;
                return c.level;
            }
        }
        Copy* slot = nullptr;
        if (copies_.size() < kMaxCopies) {
            slot = &copies_.emplace_back();
        } else {
            // With all slots taken, the copy that has gone longest without being drawn is
            // replaced. The reference returned below points into copies_, so it holds only until
            // the next call that adds, replaces or drops a copy of this texture.
            slot = &*std::min_element(
                copies_.begin(), copies_.end(),
                [](const Copy& a, const Copy& b) { return a.lastUse < b.lastUse; });
        }
        *slot = Copy{u0, v0, u1, v1, frame, {}};
        ++*resamples;
        Resample(u0, v0, u1, v1, w, h, slot->level);
        return slot->level;
    }

    void Resample(float u0, float v0, float u1, float v1, int w, int h, Level& out) const {
        const float texelsX =
            std::fabs(u1 - u0) * static_cast<float>(Width()) / static_cast<float>(w);
        const float texelsY =
            std::fabs(v1 - v0) * static_cast<float>(Height()) / static_cast<float>(h);
        // The axis with the stronger reduction picks the level, so neither axis skips texels.
        // LevelFor may rebuild levels_ but leaves copies_ alone, so out can safely be a slot in
        // there.
        const Level& l = LevelFor(std::max(texelsX, texelsY));
        const float lw = static_cast<float>(l.w), lh = static_cast<float>(l.h);
        // Steps are in texels of the chosen level. Drawing a 64 texel wide texture 16 pixels wide
        // gives 4 texels per pixel and so level 2, which is 16 wide; the step becomes 1 and each
        // pixel takes exactly one texel. A mirrored uv range gives a negative step and is walked
        // backwards.
        const float dudx = (u1 - u0) * lw / static_cast<float>(w);
        const float dvdy = (v1 - v0) * lh / static_cast<float>(h);
        out.w = w;
        out.h = h;
        out.px.resize(static_cast<size_t>(w) * h);
        const int32_t du = static_cast<int32_t>(std::lround(dudx * 65536.0f));
        const int32_t dv = static_cast<int32_t>(std::lround(dvdy * 65536.0f));
        // Starts at the centre of the first output pixel, half a step in, less the half texel that
        // puts texel centres on whole numbers. At a step of 1 from u0 = 0 this is 0.
        const int32_t uRow =
            static_cast<int32_t>(std::lround((u0 * lw + 0.5f * dudx - 0.5f) * 65536.0f));
        int32_t v = static_cast<int32_t>(std::lround((v0 * lh + 0.5f * dvdy - 0.5f) * 65536.0f));
        for (int y = 0; y < h; ++y, v += dv) {
            const int ty = v >> 16;
            const uint32_t fy = static_cast<uint32_t>((v >> 8) & 0xFF);
            // Both source rows and their weight are fixed for an output row, so they are worked
            // out once, outside the pixel loop.
            const uint32_t* r0 = &l.px[static_cast<size_t>(std::clamp(ty, 0, l.h - 1)) * l.w];
            const uint32_t* r1 = &l.px[static_cast<size_t>(std::clamp(ty + 1, 0, l.h - 1)) * l.w];
            uint32_t* row = &out.px[static_cast<size_t>(y) * w];
            int32_t u = uRow;
            for (int x = 0; x < w; ++x, u += du) {
                const int tx = u >> 16;
                const int x0 = std::clamp(tx, 0, l.w - 1), x1 = std::clamp(tx + 1, 0, l.w - 1);
                const uint32_t fx = static_cast<uint32_t>((u >> 8) & 0xFF);
                row[x] = Lerp(Lerp(r0[x0], r0[x1], fx), Lerp(r1[x0], r1[x1], fx), fy);
            }
        }
    }

private:
    static constexpr size_t kMaxCopies = 4;
    struct Copy {
        float u0, v0, u1, v1;
        uint64_t lastUse;
        Level level;
    };
    // Halves the last level until it is 1x1, rounding sizes up so that no edge row or column is
    // lost: a width of 5 goes to 3, 2, 1.
    void BuildMips() const {
        levels_.resize(1);
        while (levels_.back().w > 1 || levels_.back().h > 1) {
            const Level& src = levels_.back();
            // Built apart from levels_ and moved in at the end, since push_back may move the
            // stored levels and leave src dangling.
            Level dst;
            dst.w = std::max(1, (src.w + 1) / 2);
            dst.h = std::max(1, (src.h + 1) / 2);
            dst.px.resize(static_cast<size_t>(dst.w) * dst.h);
            for (int y = 0; y < dst.h; ++y) {
                // With an odd size the last row or column has no partner, so the minimum makes it
                // pair with itself.
                const int sy0 = std::min(src.h - 1, y * 2), sy1 = std::min(src.h - 1, y * 2 + 1);
                for (int x = 0; x < dst.w; ++x) {
                    const int sx0 = std::min(src.w - 1, x * 2),
                              sx1 = std::min(src.w - 1, x * 2 + 1);
                    const uint32_t p[4] = {src.px[static_cast<size_t>(sy0) * src.w + sx0],
                                           src.px[static_cast<size_t>(sy0) * src.w + sx1],
                                           src.px[static_cast<size_t>(sy1) * src.w + sx0],
                                           src.px[static_cast<size_t>(sy1) * src.w + sx1]};
                    uint32_t out = 0;
                    for (int ch = 0; ch < 32; ch += 8) {
                        // Starting at 2 rounds the average of four to nearest: 10, 11, 11, 11 sum
                        // to 45 with it, which gives 11. Averaging premultiplied texels keeps the
                        // colour of transparent ones out of the result.
                        uint32_t sum = 2;
                        for (uint32_t q : p)
                            sum += (q >> ch) & 0xFF;
                        out |= (sum / 4) << ch;
                    }
                    dst.px[static_cast<size_t>(y) * dst.w + x] = out;
                }
            }
            levels_.push_back(std::move(dst));
        }
        mipsBuilt_ = true;
    }

    mutable std::vector<Level> levels_;  // [0] the texture; smaller ones built on demand
    mutable bool mipsBuilt_ = false;
    mutable std::vector<Copy> copies_;
    std::weak_ptr<int> owner_;
};

struct PixelBox {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Pixels whose centres lie in [a, b).
inline void CentreSpan(float a, float b, int lo, int hi, int& from, int& to) {
    // A centre at a is in and one at b is out, so neighbouring spans neither overlap nor leave a
    // gap: 1.5 to 3.5 covers pixels 1 and 2, and a span from 3.5 starts at 3. from may end up at
    // or past to, which callers must take as empty.
    from = std::max(lo, static_cast<int>(std::ceil(a - 0.5f)));
    to = std::min(hi, static_cast<int>(std::ceil(b - 0.5f)));
}

}  // namespace

// The frame and what drawing into it needs: clip, counters and the list of textures. That list
// holds weak pointers, so it keeps no texture alive.
struct SoftwareRenderer::Target {
    FrameStats stats;
    uint64_t frame = 0;
    std::vector<std::weak_ptr<const SoftTexture>> textures;  // for sweeps and MemoryStats
    std::vector<uint32_t> px;
    int w = 0;
    int h = 0;
    std::optional<ClipRect> clip;

    // The clip cut to the frame, which is what keeps pixel writes inside px. A clip off the frame
    // or with no size gives an empty or reversed box, and the drawing loops then cover nothing.
    PixelBox Bounds() const {
        PixelBox b{0, 0, w, h};
        if (clip) {
            b.x0 = std::max(b.x0, clip->x);
            b.y0 = std::max(b.y0, clip->y);
            b.x1 = std::min(b.x1, clip->x + std::max(0, clip->w));
            b.y1 = std::min(b.y1, clip->y + std::max(0, clip->h));
        }
        return b;
    }

    // An axis-aligned quad: [x0, x1) x [y0, y1) maps to uv [u0, u1) x [v0, v1) (uv 0..1).
    void Quad(const SoftTexture* tex, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, Color color) {
        // One texel stretched (fades, masks, plain panels) is a plain colour: filled, rather
        // than resampled into a copy the size of the quad.
        if (tex && tex->Width() == 1 && tex->Height() == 1) {
            color = color * tex->SingleTexel();
            tex = nullptr;
        }
        // Corners given in reverse are swapped together with their uv, so the code below can count
        // on x0 <= x1 while the image still comes out mirrored, now through u0 > u1.
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(u0, u1);
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            std::swap(v0, v1);
        }
        const PixelBox bounds = Bounds();
        int px0, px1, py0, py1;
        CentreSpan(x0, x1, bounds.x0, bounds.x1, px0, px1);
        CentreSpan(y0, y1, bounds.y0, bounds.y1, py0, py1);
        // Leaves before any texture work, so a quad wholly outside the clip never causes a
        // resample.
        if (px0 >= px1 || py0 >= py1)
            return;
        const Tint tint(color);
        if (tint.a == 0)
            return;
        if (!tex) {
            ++stats.quads;
            stats.quadPixels += static_cast<int64_t>(px1 - px0) * (py1 - py0);
            const uint32_t c = tint.Solid();
            for (int y = py0; y < py1; ++y) {
                uint32_t* row = &px[static_cast<size_t>(y) * w];
                // An opaque colour replaces what is below, so the row is filled without reading
                // the frame.
                if ((c >> 24) == 255) {
                    std::fill(row + px0, row + px1, c);
                } else {
                    for (int x = px0; x < px1; ++x)
                        row[x] = Over(c, row[x]);
                }
            }
            return;
        }
        // Textured quads are pixel-snapped: at one texel per pixel the texture is blended as
        // it is, at any other scale a resampled copy of the drawn size is.
        // Edges snap by the same pixel-centre rule as everything else (not origin and size
        // apart), so quads sharing an edge still meet.
        auto snap = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
        // 10.5 snaps to 10 and 10.6 to 11. The size is the difference of two snapped edges, so a
        // neighbour starting at x1 begins exactly where this quad ends.
        const int sx = snap(x0), sy = snap(y0);
        const int dw = snap(x1) - sx, dh = snap(y1) - sy;
        if (dw <= 0 || dh <= 0)
            return;
        const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
        // One texel per pixel, within a thousandth for float error, and not mirrored. Such quads
        // read level 0 directly and need no copy.
        const bool unit = u1 > u0 && v1 > v0 && std::fabs((u1 - u0) * tw - (x1 - x0)) < 1e-3f &&
                          std::fabs((v1 - v0) * th - (y1 - y0)) < 1e-3f;
        ++stats.quads;
        stats.quadPixels += static_cast<int64_t>(dw) * dh;
        const Level* src = nullptr;
        int tx0 = 0, ty0 = 0;
        if (unit) {
            src = &tex->LevelFor(1.0f);
            tx0 = static_cast<int>(std::lround(u0 * tw));
            ty0 = static_cast<int>(std::lround(v0 * th));
        } else if (static_cast<int64_t>(dw) * dh <= 4096 * 4096) {
            // The copy covers the whole drawn size even when most of it is clipped, so the limit
            // above also caps its memory: 4096 * 4096 pixels of 4 bytes are 64 MiB.
            src = &tex->Scaled(u0, v0, u1, v1, dw, dh, frame, &stats.resamples);
        } else {
            return;  // larger than any frame: nothing sensible to draw
        }
        const int bx0 = std::max(bounds.x0, sx), bx1 = std::min(bounds.x1, sx + dw);
        const int by0 = std::max(bounds.y0, sy), by1 = std::min(bounds.y1, sy + dh);
        for (int y = by0; y < by1; ++y) {
            const int ty = ty0 + (y - sy);
            // A uv range reaching outside the texture has no texels there, so those rows are left
            // undrawn. Copies start at 0 and match the quad's size, so this concerns unit quads.
            if (ty < 0 || ty >= src->h)
                continue;
            const uint32_t* texels = &src->px[static_cast<size_t>(ty) * src->w];
            uint32_t* row = &px[static_cast<size_t>(y) * w];
            // Pixel x shows texel x - sx + tx0, and the range is cut to where that lies within the
            // row. With sx = 100 and tx0 = 32 in a 64 texel wide texture, pixel 100 shows texel 32
            // and drawing stops before pixel 132.
            const int xs = std::max(bx0, sx - tx0), xe = std::min(bx1, sx - tx0 + src->w);
            const int shift = tx0 - sx;
            const uint32_t* from = texels + shift;
            // The kind of tint is settled outside the pixel loops, so untinted and faded images
            // avoid the per-channel multiply.
            if (tint.white) {
                for (int x = xs; x < xe; ++x)
                    row[x] = Over(from[x], row[x]);
            } else if (tint.gray) {
                const uint32_t f = tint.fa;
                for (int x = xs; x < xe; ++x)
                    row[x] = Over(ScaleAll(from[x], f), row[x]);
            } else {
                for (int x = xs; x < xe; ++x)
                    row[x] = Over(tint.Apply(from[x]), row[x]);
            }
        }
    }

    // Any triangle: colours and uv interpolated, filled by pixel centres with a top-left rule
    // so triangles sharing an edge never paint a pixel twice.
    void Triangle(const SoftTexture* tex, const Vertex& a, Vertex b, Vertex c) {
        auto edge = [](Vec2 p0, Vec2 p1, float x, float y) {
            return (p1.x - p0.x) * (y - p0.y) - (p1.y - p0.y) * (x - p0.x);
        };
        // Twice the signed area. Zero or non-finite values are turned away because the weights are
        // later divided by it.
        float area = edge(a.position, b.position, c.position.x, c.position.y);
        if (area == 0.0f || !std::isfinite(area))
            return;
        // Swapping two corners fixes the winding, so inside points have all three edge values at
        // or above zero and the ownership test can rely on edge directions.
        if (area < 0.0f) {
            std::swap(b, c);
            area = -area;
        }
        const PixelBox bounds = Bounds();
        const float minX = std::min({a.position.x, b.position.x, c.position.x});
        const float maxX = std::max({a.position.x, b.position.x, c.position.x});
        const float minY = std::min({a.position.y, b.position.y, c.position.y});
        const float maxY = std::max({a.position.y, b.position.y, c.position.y});
        int px0, px1, py0, py1;
        // The extra 1 brings in pixels whose centre lies exactly on the far edge, which CentreSpan
        // would leave out; the edge tests below decide on them.
        CentreSpan(minX, maxX + 1.0f, bounds.x0, bounds.x1, px0, px1);
        CentreSpan(minY, maxY + 1.0f, bounds.y0, bounds.y1, py0, py1);
        if (px0 >= px1 || py0 >= py1)
            return;
        // An edge owns the pixels exactly on it when it is a top or a left edge.
        auto owns = [](Vec2 p0, Vec2 p1) {
            const float dx = p1.x - p0.x, dy = p1.y - p0.y;
            // With the winding fixed and y pointing down, a left edge runs upwards and a level top
            // edge runs to the right. Two triangles on either side of a shared edge run along it
            // in opposite directions, so just one of them owns it.
            return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
        };
        const bool own0 = owns(b.position, c.position), own1 = owns(c.position, a.position),
                   own2 = owns(a.position, b.position);
        ++stats.triangles;
        // Counts the clipped bounding box, that is the pixels tested, not the ones filled.
        stats.trianglePixels += static_cast<int64_t>(px1 - px0) * (py1 - py0);
        const Level* l = nullptr;
        if (tex) {
            const float tw = static_cast<float>(tex->Width()),
                        th = static_cast<float>(tex->Height());
            // Also twice an area, in texels, so the factor of two cancels against area. The root
            // turns texels per pixel into a length: 4096 over 256 is 16, hence 4 texels per pixel
            // along a side.
            const float uvArea = std::fabs((b.uv.x - a.uv.x) * (c.uv.y - a.uv.y) -
                                           (c.uv.x - a.uv.x) * (b.uv.y - a.uv.y)) *
                                 tw * th;
            l = &tex->LevelFor(std::sqrt(uvArea / area));
        }
        const float inv = 1.0f / area;
        for (int y = py0; y < py1; ++y) {
            uint32_t* row = &px[static_cast<size_t>(y) * w];
            const float cy = static_cast<float>(y) + 0.5f;
            for (int x = px0; x < px1; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float w0 = edge(b.position, c.position, cx, cy);
                const float w1 = edge(c.position, a.position, cx, cy);
                const float w2 = edge(a.position, b.position, cx, cy);
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                    continue;
                if ((w0 == 0.0f && !own0) || (w1 == 0.0f && !own1) || (w2 == 0.0f && !own2))
                    continue;
                // The edge values add up to area, so these weights add up to 1; each belongs to
                // the corner opposite its edge.
                const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
                const Color col{a.color.r * l0 + b.color.r * l1 + c.color.r * l2,
                                a.color.g * l0 + b.color.g * l1 + c.color.g * l2,
                                a.color.b * l0 + b.color.b * l1 + c.color.b * l2,
                                a.color.a * l0 + b.color.a * l1 + c.color.a * l2};
                const Tint tint(col);
                uint32_t s;
                if (l) {
                    // Scaled by the chosen level's size, not the texture's, and shifted by the
                    // half texel that Sample expects to be gone already.
                    const float u =
                        (a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2) * static_cast<float>(l->w) - 0.5f;
                    const float v =
                        (a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2) * static_cast<float>(l->h) - 0.5f;
                    s = tint.Apply(l->Sample(static_cast<int32_t>(std::lround(u * 65536.0f)),
                                             static_cast<int32_t>(std::lround(v * 65536.0f))));
                } else {
                    s = tint.Solid();
                }
                row[x] = Over(s, row[x]);
            }
        }
    }
};

namespace {

// Two triangles (a, b, c) and (a, c, d) making an axis-aligned rectangle with matching uv and
// one colour: the shape SpriteBatch and NineSlice emit.
bool IsQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Quad takes a single colour, so a rectangle with a gradient has to go through Triangle.
    if (!(a.color == b.color && a.color == c.color && a.color == d.color))
        return false;
    // Exact comparison with a to b as a level edge, for example (0,0), (10,0), (10,5), (0,5). A
    // rectangle listed with an upright edge first does not match and is drawn as two triangles.
    const bool horizontalFirst = a.position.y == b.position.y && b.position.x == c.position.x &&
                                 c.position.y == d.position.y && d.position.x == a.position.x &&
                                 a.uv.y == b.uv.y && b.uv.x == c.uv.x && c.uv.y == d.uv.y &&
                                 d.uv.x == a.uv.x;
    return horizontalFirst;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer()
    : target_(std::make_unique<Target>()), alive_(std::make_shared<int>(0)) {}

SoftwareRenderer::~SoftwareRenderer() = default;

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height,
                                                           std::string* error) {
    // At the upper limit the frame takes 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error)
            *error = "cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                     " drawing surface";
        return nullptr;
    }
    std::unique_ptr<SoftwareRenderer> r(new SoftwareRenderer());
    r->Resize(width, height);
    return r;
}

std::shared_ptr<Texture> SoftwareRenderer::CreateTexture(int width, int height,
                                                         const uint8_t* rgba) {
    if (width <= 0 || height <= 0)
        return nullptr;
    auto t = std::make_shared<SoftTexture>(width, height, alive_);
    if (rgba)
        t->Set(rgba);
    auto& list = target_->textures;
    // Expired entries are cleared out only when the next push would make the list grow, so the
    // cost is spread over many creations and the freed room is used again.
    if (list.size() >= 64 && list.size() == list.capacity()) {
        std::erase_if(list, [](const auto& w) { return w.expired(); });
    }
    list.push_back(t);
    return t;
}

SoftwareRenderer::MemoryStats SoftwareRenderer::Memory() const {
    MemoryStats m;
    m.frameBytes = target_->px.size() * sizeof(uint32_t);
    for (const auto& w : target_->textures) {
        if (auto t = w.lock()) {
            t->AddBytes(m);
        }
    }
    return m;
}

bool SoftwareRenderer::UpdateTexture(Texture& texture, const uint8_t* rgba) {
    auto* t = dynamic_cast<SoftTexture*>(&texture);
    // The cast turns away other backends' textures, and BelongsTo those of another software
    // renderer.
    if (!t || !rgba || !t->BelongsTo(alive_))
        return false;
    t->Set(rgba);
    return true;
}

void SoftwareRenderer::BeginFrame(Color clear) {
    target_->stats = {};
    ++target_->frame;
    if (target_->frame % kCopySweepFrames == 0) {
        auto& list = target_->textures;
        std::erase_if(list, [](const auto& w) { return w.expired(); });
        // The minimum keeps the unsigned subtraction from wrapping during the first 240 frames;
        // the result is then 0 and no copy is older than that. At frame 300 it is 60.
        const uint64_t before = target_->frame - std::min(target_->frame, kCopyLifetimeFrames);
        for (const auto& w : list) {
            if (auto t = w.lock()) {
                t->DropCopiesBefore(before);
            }
        }
    }
    target_->clip.reset();
    const uint32_t c = Pack(ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    // Overwrites every pixel, alpha included, whatever clip was set before.
    std::fill(target_->px.begin(), target_->px.end(), c);
}

void SoftwareRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    const SoftTexture* tex = nullptr;
    if (texture) {
        tex = dynamic_cast<const SoftTexture*>(texture);
        if (!tex || !tex->BelongsTo(alive_))
            return;  // another renderer's texture cannot be drawn here
    }
    ++target_->stats.drawCalls;
    const size_t n = indices.empty() ? vertices.size() : indices.size();
    auto vertexAt = [&](size_t k, const Vertex** out) {
        // A negative index turns into a huge size_t and so fails the range check along with those
        // past the end.
        const size_t i = indices.empty() ? k : static_cast<size_t>(indices[k]);
        if (i >= vertices.size())
            return false;
        *out = &vertices[i];
        return true;
    };
    Target& t = *target_;
    // Goes three entries at a time, and one or two left over at the end are ignored. A triangle
    // with a bad index is skipped without stopping the rest.
    for (size_t k = 0; k + 2 < n;) {
        const Vertex *a, *b, *c;
        if (!vertexAt(k, &a) || !vertexAt(k + 1, &b) || !vertexAt(k + 2, &c)) {
            k += 3;
            continue;
        }
        // Looks ahead for the pattern a b c a c d, such as indices 0 1 2 0 2 3. Vertices are
        // compared by address, so the corners must be shared through the indices; an unindexed
        // list always goes through Triangle.
        if (k + 5 < n) {
            const Vertex *a2, *c2, *d;
            if (vertexAt(k + 3, &a2) && vertexAt(k + 4, &c2) && vertexAt(k + 5, &d) && a2 == a &&
                c2 == c && IsQuad(*a, *b, *c, *d)) {
                // a and c are opposite corners, which is all Quad needs for both position and uv.
                t.Quad(tex, a->position.x, a->position.y, c->position.x, c->position.y, a->uv.x,
                       a->uv.y, c->uv.x, c->uv.y, a->color);
                k += 6;
                continue;
            }
        }
        t.Triangle(tex, *a, *b, *c);
        k += 3;
    }
}

const SoftwareRenderer::FrameStats& SoftwareRenderer::Stats() const {
    // Refers to the live counters: they grow with each draw and BeginFrame sets them back to zero.
    return target_->stats;
}

void SoftwareRenderer::SetClip(std::optional<ClipRect> clip) {
    // Only stored; Bounds reads it afresh for each quad or triangle, so it affects later draws
    // alone.
    target_->clip = clip;
}

bool SoftwareRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    const auto& px = target_->px;
    rgba.resize(px.size() * 4);
    if constexpr (std::endian::native == std::endian::little) {
        if (!px.empty())
            std::memcpy(rgba.data(), px.data(), rgba.size());  // already R, G, B, A bytes
    } else {
        // Shifting takes the channels out by value, so the byte order comes out the same on a
        // big-endian machine.
        for (size_t i = 0; i < px.size(); ++i) {
            const uint32_t p = px[i];
            rgba[i * 4] = static_cast<uint8_t>(p);
            rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
            rgba[i * 4 + 2] = static_cast<uint8_t>(p >> 16);
            rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
        }
    }
    return !px.empty();
}

void SoftwareRenderer::Resize(int width, int height) {
    // An unchanged size keeps the current picture, and a size of zero or less is ignored. Any
    // other call discards the frame and starts over in opaque black.
    if (width <= 0 || height <= 0 || (width == width_ && height == height_))
        return;
    width_ = width;
    height_ = height;
    target_->w = width;
    target_->h = height;
    target_->px.assign(static_cast<size_t>(width) * height, Pack(0, 0, 0, 255));
}

}  // namespace mw
