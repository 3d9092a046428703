/*
 * Paints the item frame pictures and the equipment on a 128-unit grid, where each painter
 * multiplies its coordinates by the scale s. An equipment piece is two layers: an indexed one
 * whose colours are palette positions, and an overlay with fixed colours. Recoloured swaps the
 * palette into the first and lays the second on top, and RecolouredSprite keeps the baked result
 * in the sprite registry under a key made from the icon and palette. Register bakes the fixed
 * pictures once and reuses the indexed layers for the slot silhouettes.
 */
#include "core/art/EquipmentArt.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/art/IconArt.h"
#include "core/art/IconPen.h"
#include "core/art/PaletteSwap.h"
#include "engine/core/Engine.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

constexpr auto P = &IconPen::P;
constexpr auto Points = &IconPen::Points;

// A marker and not a visible colour: I(4) stands for red 64, which PaletteSwap::Apply exchanges
// for palette entry 4.
Color I(int index) {
    return PaletteSwap::IndexColor(index);
}

// Palette groups: 1-4 the piece's stat colour, 5-8 the trim (colour 3), 9-12 the accent
// of its kind (colour 2); the higher index of a group is the lighter shade.

void BlanketIndexed(PixelCanvas& c, float s) {
    // Later shapes cover earlier ones, so the light cloth goes first. The darker part starts at y
    // 70, where the slanting right side has reached 112 - 8 * 40 / 74, about 107.7, hence the
    // corner at 108.
    c.FillPolygon(Points({{16, 30}, {112, 30}, {104, 104}, {64, 116}, {24, 104}}, s), I(4));
    c.FillPolygon(Points({{20, 70}, {108, 70}, {104, 104}, {64, 116}, {24, 104}}, s), I(3));
    c.FillRect({16 * s, 30 * s, 96 * s, 12 * s}, I(10));
    c.FillPolygon(Points({{24, 98}, {104, 98}, {104, 104}, {64, 116}, {24, 104}}, s), I(9));
    c.FillCircle(P(64, 70, s), 22 * s, I(8));
}

void BlanketOverlay(PixelCanvas& c, float s) {
    // The same five points as the cloth in BlanketIndexed; change both together or the ink leaves
    // the edge.
    const auto cloth = Points({{16, 30}, {112, 30}, {104, 104}, {64, 116}, {24, 104}}, s);
    c.StrokePolygon(cloth, 2.5f * s, IconPen::kInk.WithAlpha(0.8f));
    c.StrokeCircle(P(64, 70, s), 22 * s, 2 * s, IconPen::kInk.WithAlpha(0.6f));
    // The bar and the slanted flag at its top form a figure 1 on the disc.
    c.FillRect({60 * s, 58 * s, 9 * s, 26 * s}, Color::FromRGB(0xFFFFFF));
    c.FillPolygon(Points({{60, 58}, {69, 58}, {54, 67}, {52, 62}}, s), Color::FromRGB(0xFFFFFF));
    c.DrawLine(P(24, 48, s), P(104, 48, s), 2 * s, Color::FromRGB(0xFFFFFF, 0.35f));
}

void GogglesIndexed(PixelCanvas& c, float s) {
    c.FillCapsule(P(8, 62, s), P(120, 62, s), 8 * s, I(6));
    for (float x : {40.0f, 88.0f}) {
        // The discs shrink from 25 to 21, 17 and 10, each leaving a ring of the one below. The two
        // outer discs reach x 65 and x 63, so they overlap by 2 units at the middle.
        c.FillCircle(P(x, 64, s), 25 * s, I(3));
        c.FillCircle(P(x, 62, s), 21 * s, I(4));
        c.FillCircle(P(x, 64, s), 17 * s, I(11));
        c.FillCircle(P(x + 4, 68, s), 10 * s, I(12));
    }
    // Drawn after both lenses so that the bridge covers the place where the rims meet.
    c.DrawLine(P(60, 60, s), P(68, 60, s), 8 * s, I(3));
}

void GogglesOverlay(PixelCanvas& c, float s) {
    for (float x : {40.0f, 88.0f}) {
        c.StrokeCircle(P(x, 64, s), 25 * s, 2.5f * s, IconPen::kInk.WithAlpha(0.8f));
        // The shine sits up and to the left on both lenses instead of being mirrored, as if from
        // one light.
        c.FillCircle(P(x - 7, 56, s), 4.5f * s, Color::FromRGB(0xFFFFFF, 0.85f));
    }
}

void CollarIndexed(PixelCanvas& c, float s) {
    // The band is 16 wide around radii 44 and 30. CollarOverlay inks its edges at 8 units either
    // side, 52 by 38 and 36 by 22, so a new width needs new radii there.
    c.StrokeEllipse(P(64, 54, s), P(44, 30, s), 16 * s, I(4));
    c.StrokeEllipse(P(64, 60, s), P(44, 30, s), 5 * s, I(2));
    // The studs are paired about x 64: 26 with 102 and 44 with 84.
    for (float x : {26.0f, 44.0f, 84.0f, 102.0f}) {
        c.FillCircle(P(x, 66, s), 3.5f * s, I(7));
    }
    c.FillRoundedRect({52 * s, 76 * s, 24 * s, 16 * s}, 3 * s, I(11));
    c.StrokeCircle(P(64, 98, s), 5 * s, 3 * s, I(10));
    c.FillCircle(P(64, 110, s), 13 * s, I(12));
    c.FillCircle(P(64, 110, s), 6 * s, I(10));
}

void CollarOverlay(PixelCanvas& c, float s) {
    c.StrokeEllipse(P(64, 54, s), P(52, 38, s), 2 * s, IconPen::kInk.WithAlpha(0.7f));
    c.StrokeEllipse(P(64, 54, s), P(36, 22, s), 2 * s, IconPen::kInk.WithAlpha(0.7f));
    c.StrokeCircle(P(64, 110, s), 13 * s, 2 * s, IconPen::kInk.WithAlpha(0.7f));
}

void FlatBG(PixelCanvas& c, float s) {
    c.FillRoundedRect({4 * s, 4 * s, 120 * s, 120 * s}, 16 * s, Color::FromRGB(0xFFFFFF));
    // Inset by 1 unit with a width of 2, so the border's outer edge meets the plate's edge at 4,
    // and radius 15 plus 1 matches its 16.
    c.StrokeRoundedRect({5 * s, 5 * s, 118 * s, 118 * s}, 15 * s, 2 * s,
                        Color::FromRGB(0x000000, 0.18f));
}

void RaisedBG(PixelCanvas& c, float s) {
    // Lit from above: a light rim on top, a darker lip below.
    c.FillRoundedRect({4 * s, 10 * s, 120 * s, 114 * s}, 16 * s, Color::FromRGB(0xB0B0B0));
    // The face ends at y 116 and the grey base at 124, which leaves 8 units of the base showing as
    // the lip.
    c.FillRoundedRect({4 * s, 4 * s, 120 * s, 112 * s}, 16 * s,
                      Paint::Linear(P(0, 4, s), Color::FromRGB(0xFFFFFF), P(0, 116, s),
                                    Color::FromRGB(0xD8D8D8)));
    c.StrokeRoundedRect({8 * s, 8 * s, 112 * s, 104 * s}, 12 * s, 2 * s,
                        Color::FromRGB(0xFFFFFF, 0.6f));
}

void Glow(PixelCanvas& c, float s) {
    // The gradient ends in white with zero alpha, so only the opacity changes towards the rim and
    // not the hue.
    c.FillCircle(P(64, 64, s), 60 * s,
                 Paint::Radial(P(64, 64, s), 60 * s, Color::FromRGB(0xFFFFFF),
                               Color::FromRGB(0xFFFFFF, 0.0f)));
}

void Padlock(PixelCanvas& c, float s) {
    // The shackle runs down to y 74 and goes first, so the body, which starts at 54, hides its
    // closed lower end.
    c.StrokeRoundedRect({40 * s, 14 * s, 48 * s, 60 * s}, 22 * s, 12 * s, Color::FromRGB(0x9AA5AE));
    c.FillRoundedRect({26 * s, 54 * s, 76 * s, 62 * s}, 10 * s,
                      Paint::Linear(P(0, 54, s), Color::FromRGB(0xF5C542), P(0, 116, s),
                                    Color::FromRGB(0xC9952B)));
    c.StrokeRoundedRect({26 * s, 54 * s, 76 * s, 62 * s}, 10 * s, 3 * s,
                        IconPen::kInk.WithAlpha(0.7f));
    c.FillCircle(P(64, 80, s), 8 * s, IconPen::kInk);
    c.FillRect({60 * s, 82 * s, 8 * s, 20 * s}, IconPen::kInk);
}

void Expand(PixelCanvas& c, float s) {
    c.StrokeCircle(P(64, 64, s), 46 * s, 8 * s, Color::FromRGB(0xFFFFFF));
    c.DrawLine(P(64, 38, s), P(64, 90, s), 14 * s, Color::FromRGB(0xFFFFFF));
    c.DrawLine(P(38, 64, s), P(90, 64, s), 14 * s, Color::FromRGB(0xFFFFFF));
}

void Hammer(PixelCanvas& c, float s) {
    c.FillCapsule(P(40, 116, s), P(78, 40, s), 7 * s,
                  Paint::Linear(P(30, 0, s), Color::FromRGB(0xA8703A), P(60, 0, s),
                                Color::FromRGB(0x6E4423)));
    // At x 78 the head's lower edge is at y 39, so the handle's end at y 40 is tucked under it.
    const auto head = Points({{44, 22}, {92, 46}, {106, 20}, {58, 0}}, s);
    c.FillPolygon(head, Paint::Linear(P(0, 0, s), Color::FromRGB(0xDCE3E8), P(0, 46, s),
                                      Color::FromRGB(0x7E8990)));
    c.StrokePolygon(head, 2.5f * s, IconPen::kInk.WithAlpha(0.8f));
}

void Bin(PixelCanvas& c, float s) {
    const auto body = Points({{26, 36}, {102, 36}, {94, 120}, {34, 120}}, s);
    c.FillPolygon(body, Paint::Linear(P(0, 36, s), Color::FromRGB(0x3FB950), P(0, 120, s),
                                      Color::FromRGB(0x23803A)));
    c.FillRoundedRect({18 * s, 22 * s, 92 * s, 16 * s}, 6 * s, Color::FromRGB(0x2E9E45));
    c.FillRoundedRect({50 * s, 10 * s, 28 * s, 14 * s}, 5 * s, Color::FromRGB(0x2E9E45));
    // The recycling arrows.
    for (int i = 0; i < 3; ++i) {
        // Steps of 120 degrees in radians. Each stroke spans 1.6 radians, about 92 degrees, which
        // leaves a gap before the next; the first goes from (84, 78) to about (63.4, 98).
        const float a = static_cast<float>(i) * 2.0944f;
        const Vec2 from{64 + 20 * std::cos(a), 78 + 20 * std::sin(a)};
        const Vec2 to{64 + 20 * std::cos(a + 1.6f), 78 + 20 * std::sin(a + 1.6f)};
        c.DrawLine(from * s, to * s, 6 * s, Color::FromRGB(0xFFFFFF));
        c.FillCircle(to * s, 6 * s, Color::FromRGB(0xFFFFFF));
    }
    c.StrokePolygon(body, 2.5f * s, IconPen::kInk.WithAlpha(0.6f));
}

// Must build the same paths that SlotSilhouette spells out, or the registered silhouettes are not
// found.
std::string SilhouettePath(int slot) {
    return "Items/slot-" + std::to_string(slot);
}

}  // namespace

bool EquipmentArt::IsEquipmentIcon(int id) {
    return id == 12 || id == 15 || id == 16;
}

// Returns literals, so the view stays valid for the whole run and no string has to be kept.
std::string_view EquipmentArt::SlotSilhouette(int slot) {
    switch (slot) {
        case 1:
            return "Items/slot-1";
        case 2:
            return "Items/slot-2";
        case 3:
            return "Items/slot-3";
        default:
            return "";
    }
}

EquipmentArt::Layers EquipmentArt::EquipmentLayers(int id) {
    switch (id) {
        case 12:
            return {IconPen::DrawCanvas(GogglesIndexed), IconPen::DrawCanvas(GogglesOverlay)};
        case 15:
            return {IconPen::DrawCanvas(CollarIndexed), IconPen::DrawCanvas(CollarOverlay)};
        // Icon 16 lands here, and so does any number without a case of its own.
        default:
            return {IconPen::DrawCanvas(BlanketIndexed), IconPen::DrawCanvas(BlanketOverlay)};
    }
}

PixelCanvas EquipmentArt::Recoloured(int id, std::span<const Color> palette) {
    // The pickaxe has its own painter and must be caught before EquipmentLayers, which would give
    // a blanket for 18.
    if (id == 18) {
        return IconArt::RecolouredPickaxe(palette);
    }
    Layers layers = EquipmentLayers(id);
    PixelCanvas out = PaletteSwap::Apply(layers.indexed, palette);
    // The overlay goes on after the swap, so ink and shine keep their colours under every palette.
    out.Composite(layers.overlay, 0, 0);
    return out;
}

std::shared_ptr<const Sprite> EquipmentArt::RecolouredSprite(Engine& engine, int id,
                                                             std::span<const Color> palette) {
    // The stat colours and pickaxe tiers are few: each palette is baked once.
    std::string key = "Items/recoloured-" + std::to_string(id);
    for (const Color& c : palette) {
        char part[16];
        // Channels from 0 to 1 give a dash and eight hex digits, ten bytes with the terminator.
        // Opaque orange (1, 0.5, 0) becomes -ff7f00ff. The cast cuts off fractions, so palettes
        // that agree in all these bytes share one sprite.
        std::snprintf(part, sizeof part, "-%02x%02x%02x%02x", static_cast<int>(c.r * 255.0f),
                      static_cast<int>(c.g * 255.0f), static_cast<int>(c.b * 255.0f),
                      static_cast<int>(c.a * 255.0f));
        key += part;
    }
    SpriteRegistry& sprites = engine.Sprites();
    if (sprites.IndexOf(key) >= 0) {
        return sprites.Get(key);
    }
    auto sprite = IconPen::Bake(engine.GetRenderer(), Recoloured(id, palette));
    sprites.Add(key, sprite);
    return sprite;
}

void EquipmentArt::Register(Engine& engine) {
    SpriteRegistry& sprites = engine.Sprites();
    // The flat background stands for the whole set: once it is registered, none of the pictures is
    // baked again.
    if (sprites.IndexOf(kFlatBG) >= 0) {
        return;
    }
    Renderer* renderer = engine.GetRenderer();
    const std::vector<std::pair<std::string_view, IconPen::Draw>> pictures = {
        {kFlatBG, FlatBG}, {kRaisedBG, RaisedBG}, {kGlow, Glow}, {kPadlock, Padlock},
        {kExpand, Expand}, {kHammer, Hammer},     {kBin, Bin},
    };
    for (const auto& [path, draw] : pictures) {
        sprites.Add(std::string(path), IconPen::Bake(renderer, IconPen::DrawCanvas(draw)));
    }
    // The silhouettes: each piece's shape in faint white.
    std::array<Color, PaletteSwap::kPaletteWidth> faint{};
    faint.fill(Color::FromRGB(0xFFFFFF, 0.28f));
    // No painter uses index 0, so that entry stays clear while all the others share one white,
    // which merges a piece's colour groups into a single flat shape.
    faint[0] = Color::Clear();
    // Indexed by slot - 1, so the order has to follow the slots: 16 is the blanket, 12 the
    // goggles, 15 the collar.
    constexpr int kSlotIcons[] = {16, 12, 15};
    for (int slot = 1; slot <= 3; ++slot) {
        Layers layers = EquipmentLayers(kSlotIcons[slot - 1]);
        sprites.Add(SilhouettePath(slot),
                    IconPen::Bake(renderer, PaletteSwap::Apply(layers.indexed, faint)));
    }
}

}  // namespace mw
