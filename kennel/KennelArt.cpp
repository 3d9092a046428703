/*
 * Paints the kennel screens' pictures out of plain shapes and puts them in the engine's sprite
 * registry. Ensure is the way in: it has the shared interface and race art made first, returns if
 * the kennel sprites are already there, and otherwise bakes one sheet per painter function. The
 * painters keep no state and see only an ArtPen, so their coordinates are in the units of the
 * sheet they are baked on, with y growing upwards. Shapes that the screens colour themselves are
 * painted white.
 */
#include "kennel/KennelArt.h"

#include <cmath>
#include <string>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/RaceIconArt.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

constexpr Color kWood = Color::FromRGB(0xA8703A);
constexpr Color kWoodDark = Color::FromRGB(0x6E4423);
constexpr Color kTurf = Color::FromRGB(0x4E9A3E);
constexpr Color kTurfStripe = Color::FromRGB(0x58A847);
constexpr Color kInk = Color::FromRGB(0x1E2A3A);

// The width and height have to match the range its painter draws in: Roof reaches x 320 and y 100,
// so it is baked on a sheet of 320 by 100.
ArtBake::Sheet Sheet(std::string_view name, float w, float h) {
    ArtBake::Sheet sheet{std::string(name), w, h, 2.0f, 0.5f, 0.5f};
    sheet.scaleUnit = 1.0f;
    sheet.shown1080 = 1.0f;
    return sheet;
}

void Icon(Engine& engine, std::string_view name, const ArtBake::Draw& draw) {
    ArtBake::Get(engine, Sheet(name, 64, 64), draw);
}

// The food is painted before the bowl, so the bowl covers its lower half: the ellipse spans y 26
// to 42 and the bowl's upper edge lies at 34.
void Bowl(ArtPen& p) {
    const Color bowl = Color::FromRGB(0xD9534F);
    p.Ellipse(32, 34, 22, 8, Color::FromRGB(0x8B5A2B));
    p.Circle(26, 38, 5, Color::FromRGB(0xC08040));
    p.Circle(36, 39, 5, Color::FromRGB(0xB07030));
    p.Poly({{8, 34}, {56, 34}, {48, 14}, {16, 14}}, bowl);
    p.Box(14, 10, 50, 14, Color::FromRGB(0x9E3B38));
}

void Weights(ArtPen& p) {
    const Color iron = Color::FromRGB(0x3A4E66);
    p.Box(12, 29, 52, 35, Color::FromRGB(0xB8C7D9));
    p.RoundBox(6, 18, 16, 46, 3, iron);
    p.RoundBox(48, 18, 58, 46, 3, iron);
    p.RoundBox(16, 22, 22, 42, 2, iron);
    p.RoundBox(42, 22, 48, 42, 2, iron);
}

void Ball(ArtPen& p) {
    p.Circle(32, 32, 24, Color::FromRGB(0xC6E34B));
    p.Line(12, 20, 52, 44, 4, Color::White());
    p.Line(12, 44, 52, 20, 4, Color::White());
    p.Circle(25, 40, 6, Color(1, 1, 1, 0.4f));
}

void Flag(ArtPen& p) {
    p.Box(14, 6, 19, 58, kWoodDark);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool dark = (row + col) % 2 == 0;
            // Cells of 9 units start at the pole's right edge, x 19, so the cloth ends at x 55 and
            // y 57, just under the pole's top at 58.
            const float x = 19 + static_cast<float>(col) * 9.0f;
            const float y = 30 + static_cast<float>(row) * 9.0f;
            p.Box(x, y, x + 9, y + 9, dark ? kInk : Color::White());
        }
    }
}

// The circle is made of 24 straight strokes of 15 degrees each. The last one ends at the full
// turn, where the first began, so the ring closes.
void Ring(ArtPen& p, float x, float y, float r, const Color& c) {
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = static_cast<float>(i) * 6.2831853f / kSteps;
        const float a1 = static_cast<float>(i + 1) * 6.2831853f / kSteps;
        p.Line(x + std::cos(a0) * r, y + std::sin(a0) * r, x + std::cos(a1) * r,
               y + std::sin(a1) * r, 6, c);
    }
}

void Male(ArtPen& p) {
    const Color blue = Color::FromRGB(0x5BB6F0);
    Ring(p, 26, 26, 13, blue);
    // The shaft starts about 14 units from the ring's centre, inside the 6 wide stroke around
    // radius 13, so the two join without a gap.
    p.Line(36, 36, 52, 52, 6, blue);
    p.Poly({{40, 54}, {56, 56}, {54, 40}}, blue);
}

void Female(ArtPen& p) {
    const Color pink = Color::FromRGB(0xFF7BAC);
    Ring(p, 32, 40, 13, pink);
    p.Line(32, 24, 32, 6, 6, pink);
    p.Line(22, 14, 42, 14, 6, pink);
}

// A weight class as one, two or three bars of rising height.
void Weight(ArtPen& p, int bars) {
    // All three bars are drawn whatever the class, and those from `bars` upwards stay dim. For 2,
    // the bars with tops at 24 and 38 are lit and the one at 52 is not.
    for (int i = 0; i < 3; ++i) {
        const float x = 10 + static_cast<float>(i) * 16.0f;
        const Color c = i < bars ? Color::FromRGB(0xFFB000) : Color::FromRGB(0x3A4E66);
        p.RoundBox(x, 10, x + 12, 24 + static_cast<float>(i) * 14.0f, 3, c);
    }
}

void Kennel(ArtPen& p) {
    // Planks under a dark door; the roof is a separate, tinted piece.
    p.Box(20, 0, 300, 200, kWood);
    for (int i = 1; i < 7; ++i) {
        const float y = static_cast<float>(i) * 28.0f;
        p.Line(20, y, 300, y, 3, kWoodDark);
    }
    // The door goes over the planks, and its inner shape is 10 units smaller at the sides and top,
    // which leaves the frame.
    p.RoundBox(100, 0, 220, 150, 56, kWoodDark);
    p.RoundBox(110, 0, 210, 140, 50, Color::FromRGB(0x2A1A0E));
    p.Box(10, 0, 310, 8, kWoodDark);
}

void Roof(ArtPen& p) {
    // White lets the roof take on the hound's colour; the grey strip keeps the eaves a shade
    // darker than the rest.
    p.Poly({{0, 0}, {320, 0}, {160, 100}}, Color::White());
    p.Poly({{0, 0}, {320, 0}, {320, 10}, {0, 10}}, Color(0.8f, 0.8f, 0.8f, 1.0f));
}

void Yard(ArtPen& p) {
    p.Box(0, 0, 256, 256, kTurf);
    // Four stripes repeat every 64 units and fill the 256 exactly, so a second copy placed beside
    // this one continues the pattern.
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(i) * 64.0f;
        p.Box(x, 0, x + 32, 256, kTurfStripe);
    }
    for (int i = 0; i < 24; ++i) {
        // The wrapped multiples scatter the tufts without a random source, so each bake looks the
        // same. Tuft 6 lands at x 282 - 256 = 26 and y 498 - 480 = 18. Wrapping y at 240 leaves
        // room for a blade of 12 below the top edge.
        const float x = std::fmod(static_cast<float>(i) * 47.0f, 256.0f);
        const float y = std::fmod(static_cast<float>(i) * 83.0f, 240.0f);
        p.Line(x, y, x - 3, y + 12, 2, Color::FromRGB(0x3F8A31));
        p.Line(x + 4, y, x + 6, y + 10, 2, Color::FromRGB(0x6BBF55));
    }
}

void BuySign(ArtPen& p) {
    p.Box(56, 0, 72, 70, kWoodDark);
    p.RoundBox(8, 60, 120, 128, 10, kWood);
    p.RoundBox(14, 66, 114, 122, 8, Color::FromRGB(0xC58A4E));
    p.Box(56, 78, 72, 112, Color::White());
    p.Box(47, 87, 81, 103, Color::White());
}

void Heart(ArtPen& p) {
    const Color red = Color::FromRGB(0xFF3B5C);
    p.Circle(22, 40, 14, red);
    p.Circle(42, 40, 14, red);
    p.Poly({{9, 34}, {55, 34}, {32, 8}}, red);
}

}  // namespace

void KennelArt::Ensure(Engine& engine) {
    UiArt::Ensure(engine);
    RaceIconArt::Register(engine);
    // One sprite stands for the whole set, since everything below is made in the same pass.
    if (engine.Sprites().IndexOf(kKennel) >= 0) {
        return;
    }
    // These names have no "Kennel/" prefix because texts use them in sprite tags; KennelListItem
    // writes "hungry-icon" exactly like this, so both sides must change together.
    Icon(engine, "hungry-icon", Bowl);
    Icon(engine, "weights-icon", Weights);
    Icon(engine, "ball-icon", Ball);
    Icon(engine, "racing-icon", Flag);
    Icon(engine, "male", Male);
    Icon(engine, "female", Female);
    Icon(engine, "light", [](ArtPen& p) { Weight(p, 1); });
    Icon(engine, "mid", [](ArtPen& p) { Weight(p, 2); });
    Icon(engine, "heavy", [](ArtPen& p) { Weight(p, 3); });
    Icon(engine, kHeart, Heart);
    ArtBake::Get(engine, Sheet(kKennel, 320, 200), Kennel);
    ArtBake::Get(engine, Sheet(kRoof, 320, 100), Roof);
    ArtBake::Get(engine, Sheet(kYard, 256, 256), Yard);
    ArtBake::Get(engine, Sheet(kBuySign, 128, 128), BuySign);
    ShapeBaker baker(engine.GetRenderer());
    // A radius of 8 is half the height of 16, which gives the bar fully round ends.
    engine.Sprites().Add(std::string(kBar), baker.RoundedRect({48, 16}, 8, Color::White()));
    engine.Sprites().Add(std::string(kCard), baker.RoundedRect({64, 64}, 18, Color::White()));
    engine.Sprites().Add(std::string(kSlot), baker.RoundedRect({64, 64}, 14, Color::White()));
    engine.Sprites().Add(std::string(kBlanket), baker.RoundedRect({64, 40}, 10, Color::White()));
}

}  // namespace mw
