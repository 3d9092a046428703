#include "minigames/RingArc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteBatch.h"

namespace mw {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
// The band's edges leave the true circle by at most a quarter of a pixel between steps: round
// at any size, and no more triangles than that asks (they are filled in software too).
constexpr float kSagittaPixels = 0.25f;

float StepDegrees(float radiusPixels) {
    const float step = 2.0f * std::sqrt(2.0f * kSagittaPixels / std::max(radiusPixels, 1.0f));
    return std::clamp(step / kDegrees, 1.0f, 10.0f);
}

Vec2 OnCircle(Vec2 centre, float r, float degrees) {
    const float a = degrees * kDegrees;
    return {centre.x + std::sin(a) * r, centre.y + std::cos(a) * r};
}

}  // namespace

Vec2 RingArc::PointAt(float degrees) const {
    const Rect area = CanvasRect();
    return OnCircle(area.Center(), std::min(area.w, area.h) * 0.5f * radius, degrees);
}

void RingArc::DrawGraphic(DrawContext& ctx) {
    const Rect area = CanvasRect();
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 360.0f;
    if (area.Empty() || sweep <= 0.0f) {
        return;
    }
    const float half = std::min(area.w, area.h) * 0.5f;
    const float outer = half * (radius + thickness * 0.5f);
    const float inner = half * std::max(0.0f, radius - thickness * 0.5f);
    const Vec2 centre = area.Center();
    const int steps =
        std::max(1, static_cast<int>(std::ceil(sweep / StepDegrees(outer * ctx.canvasScale))));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(static_cast<size_t>(steps + 1) * 2);
    indices.reserve(static_cast<size_t>(steps) * 6);
    for (int i = 0; i <= steps; ++i) {
        // The last step lands on the end exactly: the drawn ends are the judged ones.
        const float degrees =
            i == steps ? startDegrees + sweep
                       : startDegrees + sweep * static_cast<float>(i) / static_cast<float>(steps);
        vertices.push_back({ctx.CanvasToScreen(OnCircle(centre, outer, degrees)), color, {0, 0}});
        vertices.push_back({ctx.CanvasToScreen(OnCircle(centre, inner, degrees)), color, {0, 0}});
        if (i > 0) {
            const int b = (i - 1) * 2;
            indices.insert(indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    }
    ctx.batch.DrawTriangles(nullptr, vertices, indices);
}

}  // namespace mw
