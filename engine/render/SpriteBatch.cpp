/*
 * Gathers quads and triangles into one vertex list and one index list, which go to the renderer
 * together when the texture or the clip changes, when the vertices would pass 65536, or on Flush.
 * A draw first applies the current opacity, then lets Begin flush if it must, and then appends its
 * data. The opacity and clip stacks hold the values to go back to, so a pop is a plain restore. A
 * clip change is only recorded at first; Flush sends it just before the next draw that has
 * indices.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace mw {

namespace {
// Rounds outward so that partly covered pixels stay inside the clip: x 10.4 with width 5.2 ends at
// 15.6 and becomes 10 to 16, width 6.
ClipRect ToClip(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Clips that do not meet give an empty one, not a negative size: 0 to 10 with 20 to 30 gives
    // x0 20, x1 10 and width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

SpriteBatch::SpriteBatch(Renderer& renderer) : renderer_(renderer) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

SpriteBatch::~SpriteBatch() = default;

Color SpriteBatch::Shade(Color c) const {
    return {c.r, c.g, c.b, c.a * opacity_};
}

// Must run before the caller takes vertices_.size() as its base index, because a flush here
// empties the list.
void SpriteBatch::Begin(const Texture* texture, size_t vertexCount) {
    if (texture != texture_ || vertices_.size() + vertexCount > 65536)
        Flush();
    // Kept as a bare pointer until the next Flush, so the texture must live at least that long.
    texture_ = texture;
}

void SpriteBatch::DrawQuad(const Texture* texture, const Rect& dest, const Rect& uv, Color tint) {
    const Vec2 corners[4] = {{dest.x, dest.y},
                             {dest.x + dest.w, dest.y},
                             {dest.x + dest.w, dest.y + dest.h},
                             {dest.x, dest.y + dest.h}};
    DrawQuad(texture, corners, uv, tint);
}

void SpriteBatch::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv,
                           Color tint) {
    Color c = Shade(tint);
    // Leaving before Begin means an invisible quad does not break the current batch.
    if (c.a <= 0.0f)
        return;
    Begin(texture, 4);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({corners[0], c, {uv.x, uv.y}});
    vertices_.push_back({corners[1], c, {uv.x + uv.w, uv.y}});
    vertices_.push_back({corners[2], c, {uv.x + uv.w, uv.y + uv.h}});
    vertices_.push_back({corners[3], c, {uv.x, uv.y + uv.h}});
    // Two triangles sharing the diagonal from corner 0 to corner 2: with base 4 they are 4, 5, 6
    // and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteBatch::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, Color tint) {
    if (vertices.empty())
        return;
    Color t = Shade(tint);
    if (t.a <= 0.0f)
        return;
    Begin(texture, vertices.size());
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : vertices)
        vertices_.push_back({v.position, v.color * t, v.uv});
    const int count = static_cast<int>(vertices.size());
    if (indices.empty()) {
        // Without indices each three vertices form a triangle; of 7 vertices the last is stored
        // but no index refers to it.
        for (int i = 0; i + 2 < count; i += 3)
            indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
    } else {
        for (int i : indices)
            if (i >= 0 && i < count)  // an index outside the vertices would read past them
                indices_.push_back(base + i);
        // Drops an incomplete last triangle, as the batch's next triangles must start at a
        // multiple of three.
        indices_.resize(indices_.size() - indices_.size() % 3);
    }
}

void SpriteBatch::PushOpacity(float opacity) {
    opacityStack_.push_back(opacity_);
    // A push of 0.5 inside another 0.5 gives 0.25. The saved value brings the old opacity back
    // exactly, even after a push of 0, which no division could undo.
    opacity_ *= std::clamp(opacity, 0.0f, 1.0f);
}

void SpriteBatch::PopOpacity() {
    if (opacityStack_.empty())
        return;
    opacity_ = opacityStack_.back();
    opacityStack_.pop_back();
}

void SpriteBatch::PushClip(const Rect& rect) {
    clipStack_.push_back(clip_);
    ClipRect c = ToClip(rect);
    ApplyClip(clip_ ? Intersect(*clip_, c) : c);
}

void SpriteBatch::PopClip() {
    if (clipStack_.empty())
        return;
    std::optional<ClipRect> previous = clipStack_.back();
    clipStack_.pop_back();
    ApplyClip(previous);
}

void SpriteBatch::SetClip(std::optional<ClipRect> clip) {
    clipStack_.clear();
    ApplyClip(clip);
}

void SpriteBatch::ApplyClip(std::optional<ClipRect> clip) {
    if (clip == clip_ && clipSent_)
        return;
    // The triangles gathered so far belong to the old clip, so they must go out before clip_
    // changes.
    Flush();
    clip_ = clip;
    clipSent_ = false;
}

void SpriteBatch::Reset() {
    Flush();
    opacityStack_.clear();
    opacity_ = 1.0f;
    clipStack_.clear();
    clip_.reset();
    clipSent_ = false;
}

void SpriteBatch::Flush() {
    // Vertices that no index uses are thrown away without a draw call, and an unsent clip stays
    // pending.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (!clipSent_) {
        renderer_.SetClip(clip_);
        clipSent_ = true;
    }
    renderer_.DrawGeometry(texture_, vertices_, indices_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace mw
