/*
 * Advances a phase in turns each update and draws the dots as one triangle list, each dot's alpha
 * set by how far it trails that phase.
 */
#include "core/art/LoadingSpinner.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

void LoadingSpinner::Update() {
    phase_ = std::fmod(phase_ + GetEngine().GetTime().unscaledDeltaTime * turnsPerSecond, 1.0f);
}

void LoadingSpinner::DrawGraphic(DrawContext& ctx) {
    const Rect area = CanvasRect();
    if (area.Empty() || dots <= 0) {
        return;
    }
    const Vec2 centre = ctx.CanvasToScreen(area.Center());
    // Taking off the dot's radius keeps the dots inside the shorter side: 150 units with 9 unit
    // dots give a ring of 66.
    const float ring = (std::min(area.w, area.h) * 0.5f - dotRadius) * ctx.canvasScale;
    const float r = dotRadius * ctx.canvasScale;
    constexpr int kSides = 16;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < dots; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        // The lead dot is brightest; the ones behind it fade like a tail.
        float behind = phase_ - t;
        // Wraps to 0..1: phase 0.25 and t 0.5 give -0.25, then 0.75, so alpha is 0.4.
        behind -= std::floor(behind);
        const float alpha = 0.2f + 0.8f * (1.0f - behind);
        const float a = t * 6.2831853f - 1.5707963f;
        const Vec2 c{centre.x + std::cos(a) * ring, centre.y + std::sin(a) * ring};
        const int base = static_cast<int>(vertices.size());
        const Color col = color.WithAlpha(color.a * alpha);
        vertices.push_back({c, col, {0.5f, 0.5f}});
        for (int k = 0; k < kSides; ++k) {
            const float b = static_cast<float>(k) * 6.2831853f / kSides;
            vertices.push_back({{c.x + std::cos(b) * r, c.y + std::sin(b) * r}, col, {0.5f, 0.5f}});
            // The modulo closes the fan: the last triangle joins rim vertex 16 back to rim vertex
            // 1.
            indices.insert(indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % kSides});
        }
    }
    ctx.batch.DrawTriangles(nullptr, vertices, indices);
}

}  // namespace mw
