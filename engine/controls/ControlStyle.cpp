/*
 * Supplies the controls' colours and their white shape sprites. A shape method builds a key from
 * the shape's name and sizes and hands it, with a lambda that draws the shape, to the engine's
 * ControlShapeCache, which runs the lambda only when the key is new. One white bake serves every
 * tint, because colour is applied where the sprite is used, as AddRounded does on its panel.
 */
#include "engine/controls/ControlStyle.h"

#include <array>
#include <string>

#include "engine/controls/ControlShapeCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

namespace {

// Shapes are baked on first use and shared by every control of the engine.
template <class Make>
std::shared_ptr<const Sprite> Cached(Engine& engine, const std::string& name, Make make) {
    return ControlShapeCache::For(engine).Get(name, make);
}

}  // namespace

Color ControlStyle::ButtonColor(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Positive:
            return Color::FromRGB(0x3FB950);
        case ButtonKind::Danger:
            return Color::FromRGB(0xD9534F);
        // Neutral shares the return after the switch, which also gives a colour to a value outside
        // the enum.
        case ButtonKind::Neutral:
            break;
    }
    return Color::FromRGB(0x3A4E66);
}

Color ControlStyle::ButtonPressedColor(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Positive:
            return Color::FromRGB(0x2E8B3D);
        case ButtonKind::Danger:
            return Color::FromRGB(0xB0403C);
        case ButtonKind::Neutral:
            break;
    }
    return Color::FromRGB(0x2C3E55);
}

Color ControlStyle::Disabled(Color c) {
    // Each channel moves 60% of the way to the plain average and alpha is halved: opaque red (1,
    // 0, 0) has grey 0.333 and becomes (0.6, 0.2, 0.2) at alpha 0.5.
    float grey = (c.r + c.g + c.b) / 3.0f;
    auto mix = [grey](float v) { return v * 0.4f + grey * 0.6f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.5f};
}

std::shared_ptr<const Sprite> ControlStyle::Rounded(Engine& engine, float radius) {
    return Cached(engine, "mw.controls.rounded." + std::to_string(static_cast<int>(radius)),
                  [radius](ShapeBaker& b) {
                      // Two corners plus 8 units of straight edge between them to stretch: radius
                      // 20 bakes a 48-unit square.
                      float side = radius * 2.0f + 8.0f;
                      return b.RoundedRect({side, side}, radius, Color::White());
                  });
}

NineSlicePanel* ControlStyle::AddRounded(GameObject& o, float radius, Color color) {
    auto* p = o.AddComponent<NineSlicePanel>();
    p->sprite = Rounded(o.GetEngine(), radius);
    // The tint is set on this panel and not on the sprite, which other controls share.
    p->color = color;
    return p;
}

std::shared_ptr<const Sprite> ControlStyle::Frame(Engine& engine, float radius, float width) {
    // The line width is part of the key because it changes the baked outline; nine-slicing does
    // not.
    return Cached(engine,
                  "mw.controls.frame." + std::to_string(static_cast<int>(radius)) + "." +
                      std::to_string(static_cast<int>(width)),
                  [radius, width](ShapeBaker& b) {
                      float side = radius * 2.0f + 8.0f;
                      return b.RoundedFrame({side, side}, radius, width, Color::White());
                  });
}

std::shared_ptr<const Sprite> ControlStyle::Disc(Engine& engine, float radius) {
    return Cached(engine, "mw.controls.disc." + std::to_string(static_cast<int>(radius)),
                  [radius](ShapeBaker& b) { return b.Circle(radius, Color::White()); });
}

std::shared_ptr<const Sprite> ControlStyle::Tick(Engine& engine, float size) {
    return Cached(engine, "mw.controls.tick." + std::to_string(static_cast<int>(size)),
                  [size](ShapeBaker& b) {
                      return b.Custom({size, size}, [size](PixelCanvas& c, float scale) {
                          const std::array<Vec2, 3> pts = {Vec2{0.18f, 0.52f} * (size * scale),
                                                           Vec2{0.42f, 0.76f} * (size * scale),
                                                           Vec2{0.84f, 0.26f} * (size * scale)};
                          c.DrawPolyline(pts, 0.14f * size * scale, Color::White());
                      });
                  });
}

std::shared_ptr<const Sprite> ControlStyle::Arrow(Engine& engine, float size) {
    return Cached(engine, "mw.controls.arrow." + std::to_string(static_cast<int>(size)),
                  [size](ShapeBaker& b) {
                      // Unlike in Tick, the points stay in the units of size and no scale is
                      // applied here.
                      const std::array<Vec2, 3> pts = {Vec2{0.15f * size, 0.32f * size},
                                                       Vec2{0.85f * size, 0.32f * size},
                                                       Vec2{0.5f * size, 0.72f * size}};
                      return b.Polygon({size, size}, pts, Color::White());
                  });
}

}  // namespace mw
