/*
 * Draws a hound as a white silhouette from overlapping shapes and registers it, so later calls get
 * the stored sprite. Coordinates lie in a 240 by 140 box with y growing downwards, and k scales
 * them to canvas pixels. Body, head and tail are shared by both poses; only the legs differ.
 */
#include "core/art/AdVideoArt.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

std::shared_ptr<const Sprite> AdVideoArt::Runner(Engine& engine, int stride) {
    // The stride is part of the name, so the poses are stored separately.
    const std::string name = "UI/ad-hound." + std::to_string(stride);
    if (auto s = engine.Sprites().Get(name)) {
        return s;
    }
    ShapeBaker baker(engine.GetRenderer());
    auto sprite = baker.Custom({240.0f, 140.0f}, [stride](PixelCanvas& c, float k) {
        // Also used for ellipse radii, which works because it scales without adding an offset.
        // Plain widths and radii must be multiplied by k themselves.
        auto p = [k](float x, float y) { return Vec2{x * k, y * k}; };
        const Color w = Color::White();
        c.FillEllipse(p(112, 66), p(58, 20), w);  // body
        c.FillCircle(p(156, 68), 27.0f * k, w);   // deep chest
        c.FillCapsule(p(170, 56), p(194, 34), 10.0f * k, w);
        c.FillEllipse(p(204, 32), p(19, 12), w);  // head
        c.FillCapsule(p(206, 36), p(232, 42), 7.0f * k, w);
        const std::array<Vec2, 3> ear = {p(192, 24), p(206, 20), p(196, 34)};
        c.FillPolygon(ear, w);
        const std::array<Vec2, 3> tail = {p(58, 58), p(30, 46), p(6, 54)};
        c.DrawPolyline(tail, 6.0f * k, w);
        if (stride == 0) {  // stretched out
            c.DrawLine(p(166, 84), p(212, 116), 9.0f * k, w);
            c.DrawLine(p(156, 88), p(196, 126), 9.0f * k, w);
            c.DrawLine(p(74, 76), p(28, 110), 10.0f * k, w);
            c.DrawLine(p(86, 80), p(44, 124), 10.0f * k, w);
        } else {  // gathered under the body
            // Taken for every stride other than 0.
            c.DrawLine(p(160, 88), p(138, 128), 9.0f * k, w);
            c.DrawLine(p(150, 88), p(124, 122), 9.0f * k, w);
            c.DrawLine(p(80, 80), p(112, 126), 10.0f * k, w);
            c.DrawLine(p(92, 80), p(128, 118), 10.0f * k, w);
        }
    });
    engine.Sprites().Add(name, sprite);
    return sprite;
}

}  // namespace mw
