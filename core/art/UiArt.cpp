/*
 * Paints the shared interface sprites in code and stores them by name in the engine's registry.
 * Each painter returns one finished sprite, and Ensure calls them in a fixed order, money icons
 * first. Panel and header band are painted on canvases at twice their size and given nine-slice
 * borders; the others go through the shape baker, mostly as callbacks that multiply their
 * coordinates by the scale they are handed. The panel sprite doubles as the sign that the set is
 * there.
 */
#include "core/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/art/ArtStyle.h"
#include "core/art/IconArt.h"
#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

// A rounded panel with a soft drop shadow; the nine-slice border keeps corners and shadow.
std::shared_ptr<const Sprite> Panel(Renderer* renderer) {
    const float s = 2.0f;
    // At twice the size the margin is 32 and the body 320, so the canvas is 384 square.
    const float margin = UiArt::kPanelShadowMargin * s;
    const float body = 160.0f * s;
    const int size = static_cast<int>(body + margin * 2.0f);
    PixelCanvas shape(static_cast<int>(body), static_cast<int>(body));
    shape.FillRoundedRect({0, 0, body, body}, ArtStyle::kPanelRadius * s, ArtStyle::kPanel);
    const float bw = 2.0f * s;
    // The stroke is centred on its path, so the path is moved in by half the width to keep the
    // whole 4 pixel border inside the body. The radius shrinks by the same amount to stay
    // concentric with the fill.
    shape.StrokeRoundedRect({bw * 0.5f, bw * 0.5f, body - bw, body - bw},
                            ArtStyle::kPanelRadius * s - bw * 0.5f, bw, ArtStyle::kPanelBorder);
    PixelCanvas canvas(size, size);
    // The shadow is cast from the finished body and must be drawn before the body goes on top at
    // the same offset.
    canvas.DrawShadow(shape, static_cast<int>(margin), static_cast<int>(margin),
                      {0.0f, ArtStyle::kShadow * s * 0.5f}, ArtStyle::kShadow * s,
                      Color(0, 0, 0, ArtStyle::kShadowOpacity));
    canvas.Composite(shape, static_cast<int>(margin), static_cast<int>(margin));
    // The border has to cover the shadow margin and the whole corner curve, or stretching would
    // distort them; the extra pixel keeps the cut clear of the curve's end.
    const float b = margin + ArtStyle::kPanelRadius * s + 1.0f;
    ShapeBaker baker(renderer);
    return baker.FromCanvas(canvas, {b, b, b, b});
}

// The header band: rounded at the top like the panel, square below.
std::shared_ptr<const Sprite> HeaderBand(Renderer* renderer) {
    const float s = 2.0f;
    const float w = 160.0f * s, h = 96.0f * s, r = ArtStyle::kPanelRadius * s;
    PixelCanvas canvas(static_cast<int>(w), static_cast<int>(h));
    canvas.FillRoundedRect({0, 0, w, h}, r, ArtStyle::kHeaderBand);
    // Covers the two lower rounded corners, so the band meets the panel body with a straight edge.
    canvas.FillRect({0, h * 0.5f, w, h * 0.5f}, ArtStyle::kHeaderBand);
    ShapeBaker baker(renderer);
    // Three borders clear the corner radius by a pixel; the square edge has no curve to protect,
    // so 2 is enough.
    return baker.FromCanvas(canvas, {r + 1.0f, r + 1.0f, r + 1.0f, 2.0f});
}

std::shared_ptr<const Sprite> Button(Renderer* renderer, Color fill) {
    ShapeBaker baker(renderer);
    // A light top edge and a darker bottom give the button some depth.
    Color top{std::min(1.0f, fill.r * 1.12f), std::min(1.0f, fill.g * 1.12f),
              std::min(1.0f, fill.b * 1.12f), 1.0f};
    return baker.RoundedRect({120.0f, ArtStyle::kButtonHeight}, ArtStyle::kButtonRadius,
                             Paint::Linear({0, 0}, top, {0, ArtStyle::kButtonHeight * 2.0f}, fill),
                             Color(0, 0, 0, 0.25f), 2.0f);
}

std::shared_ptr<const Sprite> CloseButton(Renderer* renderer) {
    ShapeBaker baker(renderer);
    return baker.Custom({72, 72}, [](PixelCanvas& c, float s) {
        const Vec2 centre{36 * s, 36 * s};
        c.FillCircle(centre, 34 * s, ArtStyle::kNeutral);
        // Radius 33 with a width of 2 reaches out to 34, flush with the disc's edge.
        c.StrokeCircle(centre, 33 * s, 2 * s, ArtStyle::kPanelBorder);
        // The cross reaches 13 from the centre along both axes, well inside the disc.
        const float d = 13 * s;
        c.DrawLine({centre.x - d, centre.y - d}, {centre.x + d, centre.y + d}, 6 * s,
                   ArtStyle::kText);
        c.DrawLine({centre.x + d, centre.y - d}, {centre.x - d, centre.y + d}, 6 * s,
                   ArtStyle::kText);
    });
}

std::shared_ptr<const Sprite> Coin(Renderer* renderer) {
    ShapeBaker baker(renderer);
    return baker.Custom({64, 64}, [](PixelCanvas& c, float s) {
        const Vec2 centre{32 * s, 32 * s};
        c.FillCircle(centre, 30 * s, ArtStyle::kCoinRim);
        // The gradient's centre lies up and left of the coin's own, which puts the highlight off
        // centre; the 6 units left uncovered around this disc form the rim.
        c.FillCircle(
            centre, 24 * s,
            Paint::Radial({26 * s, 24 * s}, 26 * s, Color::FromRGB(0xFFE27A), ArtStyle::kCoin));
        c.FillRect({28 * s, 18 * s, 8 * s, 28 * s}, ArtStyle::kCoinRim);
    });
}

// The token: a gold bone.
std::shared_ptr<const Sprite> Bone(Renderer* renderer) {
    ShapeBaker baker(renderer);
    return baker.Custom({64, 64}, [](PixelCanvas& c, float s) {
        // One gradient across the full height serves the shaft and all four knobs, so the
        // overlapping pieces blend into a single shape.
        const Paint gold =
            Paint::Linear({0, 10 * s}, Color::FromRGB(0xFFE27A), {0, 54 * s}, ArtStyle::kCoin);
        c.FillCapsule({18 * s, 32 * s}, {46 * s, 32 * s}, 8 * s, gold);
        // The knobs at each end sit at 24 and 40 with radius 9, so they overlap by 2 and leave no
        // hole between them.
        for (float x : {14.0f, 50.0f}) {
            c.FillCircle({x * s, 24 * s}, 9 * s, gold);
            c.FillCircle({x * s, 40 * s}, 9 * s, gold);
        }
        c.DrawLine({20 * s, 30 * s}, {44 * s, 30 * s}, 2 * s, Color(1, 1, 1, 0.6f));
    });
}

std::shared_ptr<const Sprite> Shine(Renderer* renderer) {
    ShapeBaker baker(renderer);
    return baker.Custom({96, 96}, [](PixelCanvas& c, float s) {
        const Vec2 centre{48 * s, 48 * s};
        // The glow fades to nothing exactly at the disc's edge, so no outline shows.
        c.FillCircle(centre, 46 * s,
                     Paint::Radial(centre, 46 * s, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)));
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
            c.DrawLine(centre, {centre.x + std::cos(a) * 46 * s, centre.y + std::sin(a) * 46 * s},
                       3 * s, Color(1, 1, 1, 0.7f));
        }
    });
}

// The light disc message icons sit on.
std::shared_ptr<const Sprite> Badge(Renderer* renderer) {
    ShapeBaker baker(renderer);
    return baker.Custom({160, 160}, [](PixelCanvas& c, float s) {
        const Vec2 centre{80 * s, 80 * s};
        c.FillCircle(centre, 78 * s,
                     Paint::Radial({70 * s, 64 * s}, 90 * s, Color::FromRGB(0xE8EEF5),
                                   Color::FromRGB(0x9FB3C8)));
        c.StrokeCircle(centre, 77 * s, 3 * s, ArtStyle::kPanelBorder);
    });
}

// A white five-pointed star with a soft inner glow; tinted gold or grey by the box.
std::shared_ptr<const Sprite> Star(Renderer* renderer) {
    ShapeBaker baker(renderer);
    return baker.Custom({160, 160}, [](PixelCanvas& c, float s) {
        std::vector<Vec2> points;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up because y grows downwards here.
            // Even ones are tips at 76 and odd ones notches at 34.
            const float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5.0f;
            const float r = (i % 2 ? 34.0f : 76.0f) * s;
            // The centre is at 84, not 80, because the top tip rises 76 while the lower tips drop
            // only about 61; this evens out the space above and below.
            points.push_back({80 * s + std::cos(a) * r, 84 * s + std::sin(a) * r});
        }
        c.FillPolygon(points, Paint::Radial({80 * s, 70 * s}, 80 * s, Color::FromRGB(0xFFFFFF),
                                            Color::FromRGB(0xD8D8D8)));
        c.StrokePolygon(points, 3 * s, Color(0, 0, 0, 0.25f));
    });
}

}  // namespace

void UiArt::Ensure(Engine& engine) {
    SpriteRegistry& sprites = engine.Sprites();
    // Relies on the panel being added together with the rest: once it is found, none of the others
    // is checked.
    if (sprites.IndexOf(kPanel) >= 0) {
        return;
    }
    Renderer* renderer = engine.GetRenderer();
    // The money icons are tested one by one, since either may already be registered without the
    // panel, and adding it again would make a second entry.
    if (sprites.IndexOf(kCash) < 0) {
        sprites.Add(std::string(kCash), Coin(renderer));
    }
    if (sprites.IndexOf(kTokens) < 0) {
        sprites.Add(std::string(kTokens), Bone(renderer));
    }
    sprites.Add(std::string(kPanel), Panel(renderer));
    sprites.Add(std::string(kHeaderBand), HeaderBand(renderer));
    sprites.Add(std::string(kButtonPositive), Button(renderer, ArtStyle::kPositive));
    sprites.Add(std::string(kButtonPositivePressed), Button(renderer, ArtStyle::kPositivePressed));
    sprites.Add(std::string(kButtonNeutral), Button(renderer, ArtStyle::kNeutral));
    sprites.Add(std::string(kButtonNeutralPressed), Button(renderer, ArtStyle::kNeutralPressed));
    sprites.Add(std::string(kCloseButton), CloseButton(renderer));
    sprites.Add(std::string(kCoinShine), Shine(renderer));
    sprites.Add(std::string(kBadge), Badge(renderer));
    sprites.Add(std::string(kStar), Star(renderer));
    // Reached just on the pass that bakes the set, after the money icons have taken their places.
    IconArt::Register(engine);
}

}  // namespace mw
