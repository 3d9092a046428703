#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"

namespace mw {

// Collects triangles and hands them to the renderer in submission order, one DrawGeometry per
// run of the same texture. Tints and the current opacity multiply into the vertex colours;
// a change of clip flushes first. Call Flush before the renderer's EndFrame.
class SpriteBatch {
public:
    explicit SpriteBatch(Renderer& renderer);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // An axis-aligned quad; uv in 0..1 of the texture (null texture: plain colour).
    void DrawQuad(const Texture* texture, const Rect& dest, const Rect& uv, Color tint);
    // A quad with free corners (top left, top right, bottom right, bottom left), e.g. rotated.
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Rect& uv, Color tint);
    // Any triangles; vertex colours are multiplied by tint and the opacity.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, Color tint = Color::White());

    // Opacity groups nest: each push multiplies into the current opacity.
    void PushOpacity(float opacity);
    void PopOpacity();
    float Opacity() const { return opacity_; }

    // Clip masks nest: each push intersects with the current clip (target pixels).
    void PushClip(const Rect& rect);
    void PopClip();
    // Replaces the whole clip stack (nothing: no clip).
    void SetClip(std::optional<ClipRect> clip);

    void Flush();
    // Starts a frame: no clip, full opacity, empty stacks (the renderer's clip is re-sent).
    void Reset();

    // DrawGeometry calls made by this batch since ResetStats.
    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    void Begin(const Texture* texture, size_t vertexCount);
    void ApplyClip(std::optional<ClipRect> clip);
    Color Shade(Color c) const;

    Renderer& renderer_;
    const Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<float> opacityStack_;
    float opacity_ = 1.0f;
    std::vector<std::optional<ClipRect>> clipStack_;
    std::optional<ClipRect> clip_;
    bool clipSent_ = false;
    int drawCalls_ = 0;
};

}  // namespace mw
