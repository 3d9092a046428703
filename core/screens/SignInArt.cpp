#include "core/screens/SignInArt.h"

#include <string>

#include "core/art/HoundArt.h"
#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

constexpr float kWidth = 64.0f;
constexpr float kHeight = 512.0f;

}  // namespace

std::shared_ptr<const Sprite> SignInArt::Backdrop(Engine& engine) {
    if (auto existing = engine.Sprites().Get(kBackdrop)) {
        return existing;
    }
    // A narrow strip: it stretches across any screen shape without distorting the bands.
    ShapeBaker baker(engine.GetRenderer(), 1.0f);
    auto sprite = baker.Custom({kWidth, kHeight}, [](PixelCanvas& c, float) {
        const float w = kWidth;
        c.FillRect({0, 0, w, 300}, Paint::Linear({0, 0}, Color::FromRGB(0x8ED1F2), {0, 300},
                                                 Color::FromRGB(0xD9F1FB)));
        // Far turf, then the rail and the sand of the straight.
        c.FillRect({0, 300, w, 40}, Color::FromRGB(0x58A847));
        c.FillRect({0, 340, w, 6}, Color::FromRGB(0xFFFFFF));
        c.FillRect({0, 346, w, 70}, Color::FromRGB(0xD8B27A));
        c.FillRect({0, 416, w, 6}, Color::FromRGB(0xFFFFFF));
        // Near turf in mown stripes.
        for (int i = 0; i < 6; ++i) {
            const float y = 422.0f + 15.0f * static_cast<float>(i);
            c.FillRect({0, y, w, 15}, Color::FromRGB(i % 2 == 0 ? 0x4E9A3E : 0x58A847));
        }
    });
    engine.Sprites().Add(std::string(kBackdrop), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SignInArt::RunningHound(Engine& engine) {
    if (auto existing = engine.Sprites().Get(kHound)) {
        return existing;
    }
    HoundLook look;
    look.color1 = Color::FromRGB(0xA8703A);
    look.color2 = Color::FromRGB(0xFFB000);
    look.color3 = Color::FromRGB(0x2C3E55);
    // The frame with the legs stretched furthest reads best as a still.
    const PixelCanvas canvas = HoundArt::Draw(look, HoundPose::Gallop, 3, nullptr);
    ShapeBaker baker(engine.GetRenderer(), 1.0f);
    auto sprite = baker.FromCanvas(canvas);
    engine.Sprites().Add(std::string(kHound), sprite);
    return sprite;
}

}  // namespace mw
