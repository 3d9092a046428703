/*
 * Paints the icons in code and registers them as sprites under fixed paths. The drawing functions
 * work on a grid with its middle at 64, 64 and multiply by s for the real size, laying shapes from
 * back to front so that later ones cover earlier ones. Register sends each function through
 * IconPen::DrawCanvas and IconPen::Bake. The pickaxe takes a longer way: one layer holds palette
 * indices, PaletteSwap::Apply turns these into colours, and a second layer with ink and highlights
 * is laid on top.
 */
#include "core/art/IconArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "core/art/IconPen.h"
#include "core/art/PaletteSwap.h"
#include "engine/core/Engine.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

constexpr auto P = &IconPen::P;
constexpr auto Points = &IconPen::Points;

Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color::FromRGB(rgb, a);
}

void Cross(PixelCanvas& c, float s) {
    c.FillCircle(P(64, 64, s), 58 * s, Hex(0xD9534F));
    c.StrokeCircle(P(64, 64, s), 56 * s, 4 * s, Hex(0xFFFFFF, 0.5f));
    // Each bar runs 22 units either way from the middle in x and y, about 31 along the diagonal,
    // so red still shows between its ends and the ring at 56.
    c.DrawLine(P(42, 42, s), P(86, 86, s), 14 * s, Hex(0xFFFFFF));
    c.DrawLine(P(86, 42, s), P(42, 86, s), 14 * s, Hex(0xFFFFFF));
}

// Drawn in white: the table tints it.
void Heart(PixelCanvas& c, float s) {
    c.FillCircle(P(44, 48, s), 26 * s, Hex(0xFFFFFF));
    c.FillCircle(P(84, 48, s), 26 * s, Hex(0xFFFFFF));
    // The discs overlap between x 58 and 70, and the triangle starts at y 58, inside both of them,
    // so the three shapes merge into one outline.
    const auto tip = Points({{20, 58}, {108, 58}, {64, 112}}, s);
    c.FillPolygon(tip, Hex(0xFFFFFF));
    c.FillCircle(P(40, 42, s), 8 * s, Hex(0xFFFFFF, 0.55f));
}

void Door(PixelCanvas& c, float s) {
    c.StrokeRoundedRect({30 * s, 12 * s, 68 * s, 106 * s}, 6 * s, 8 * s, Hex(0xFFFFFF));
    // The right edge of the leaf is 86 units tall against 98 on the left, which makes the door
    // look swung open.
    const auto leaf = Points({{34, 16}, {70, 26}, {70, 112}, {34, 114}}, s);
    c.FillPolygon(leaf, Hex(0xFFFFFF));
    c.FillCircle(P(62, 68, s), 5 * s, Hex(0xFFFFFF));
    c.FillRect({18 * s, 114 * s, 92 * s, 8 * s}, Hex(0xFFFFFF));
}

void Trophy(PixelCanvas& c, float s) {
    const auto cup = Points({{30, 16}, {98, 16}, {92, 56}, {64, 76}, {36, 56}}, s);
    c.FillPolygon(cup, Hex(0xFFFFFF));
    // The rings are centred close to the sides of the cup. Their inner halves disappear into the
    // same white, and the outer halves are left as handles.
    c.StrokeCircle(P(30, 36, s), 14 * s, 6 * s, Hex(0xFFFFFF));
    c.StrokeCircle(P(98, 36, s), 14 * s, 6 * s, Hex(0xFFFFFF));
    // The stem starts at 74, just above the cup's lowest point at 76, and ends where the base
    // begins at 96, so no gap shows.
    c.FillRect({58 * s, 74 * s, 12 * s, 22 * s}, Hex(0xFFFFFF));
    c.FillRoundedRect({36 * s, 96 * s, 56 * s, 18 * s}, 4 * s, Hex(0xFFFFFF));
}

void WetFood(PixelCanvas& c, float s) {
    c.FillRoundedRect({24 * s, 28 * s, 80 * s, 80 * s}, 10 * s,
                      Paint::Linear(P(24, 0, s), Hex(0x9AA5AE), P(104, 0, s), Hex(0xDCE3E8)));
    c.FillRect({24 * s, 48 * s, 80 * s, 40 * s}, Hex(0xD9534F));
    // The lid is exactly as wide as the can, from 24 to 104, and is painted after it to round off
    // the straight top edge.
    c.FillEllipse(P(64, 28, s), P(40, 9, s), Hex(0xC4CDD3));
    c.StrokeEllipse(P(64, 28, s), P(36, 6, s), 2 * s, Hex(0x7E8990));
    c.FillEllipse(P(64, 68, s), P(16, 10, s), Hex(0xFFFFFF));
    // The triangle's point at x 78 lies inside the ellipse, which ends at 80, so the two read as
    // one shape.
    c.FillPolygon(Points({{78, 68}, {90, 60}, {90, 76}}, s), Hex(0xFFFFFF));
}

void Bowl(PixelCanvas& c, float s) {
    for (int i = 0; i < 9; ++i) {
        // Pieces 0 to 4 form the lower row, at x 34 to 94. Pieces 5 to 8 restart at x 34 and shift
        // by 7, about half the spacing of 15, so they sit over the gaps.
        const float x = 34.0f + static_cast<float>(i % 5) * 15.0f + (i >= 5 ? 7.0f : 0.0f);
        const float y = i >= 5 ? 46.0f : 58.0f;
        c.FillCircle(P(x, y, s), 9 * s, Hex(i % 2 ? 0x8A5A2B : 0xA8703A));
    }
    // Painted after the food, so the bowl and its rim hide the bottoms of the lower row, which
    // reach down to y 67.
    const auto bowl = Points({{14, 62}, {114, 62}, {100, 104}, {28, 104}}, s);
    c.FillPolygon(bowl, Paint::Linear(P(0, 62, s), Hex(0x4A90D9), P(0, 104, s), Hex(0x2D5F99)));
    c.FillRect({14 * s, 60 * s, 100 * s, 8 * s}, Hex(0x6FB0F0));
}

void Mince(PixelCanvas& c, float s) {
    c.FillRoundedRect({12 * s, 74 * s, 104 * s, 30 * s}, 8 * s, Hex(0xE8EEF5));
    for (int i = 0; i < 7; ++i) {
        const float x = 28.0f + static_cast<float>(i) * 12.0f;
        // The remainder scatters the heights without random numbers, so the picture comes out the
        // same each time: y runs 70, 62, 54, 66, 58, 70, 62.
        const float y = 70.0f - static_cast<float>((i * 7) % 5) * 4.0f;
        c.FillCircle(P(x, y, s), 16 * s, Hex(i % 2 ? 0xC2465A : 0xE06A7A));
    }
    c.FillCircle(P(52, 56, s), 5 * s, Hex(0xF7C0C8));
    c.FillCircle(P(80, 60, s), 4 * s, Hex(0xF7C0C8));
}

// Takes its ends and radius in grid units and does the scaling itself, so callers must not
// multiply by s first. The ends must differ, since their distance is a divisor. One paint serves
// the shaft and all four knobs, which lets a gradient run through the whole bone without seams.
void BoneShape(PixelCanvas& c, float s, Vec2 a, Vec2 b, float r, const Paint& paint) {
    c.FillCapsule(a * s, b * s, r * s, paint);
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The offset to the side of the shaft. With r 10 the knob centres lie 9 units either side and
    // the knobs are 11.5 in radius, so each pair overlaps and leaves just a notch between them.
    const Vec2 n{-d.y / len * r * 0.9f, d.x / len * r * 0.9f};
    for (Vec2 end : {a, b}) {
        c.FillCircle(Vec2{end.x + n.x, end.y + n.y} * s, r * 1.15f * s, paint);
        c.FillCircle(Vec2{end.x - n.x, end.y - n.y} * s, r * 1.15f * s, paint);
    }
}

void Bone(PixelCanvas& c, float s) {
    BoneShape(c, s, {32, 96}, {96, 32}, 12,
              Paint::Linear(P(0, 20, s), Hex(0xFFFFFF), P(0, 110, s), Hex(0xD9CBB0)));
}

void Biscuits(PixelCanvas& c, float s) {
    BoneShape(c, s, {28, 84}, {80, 84}, 10, Hex(0xB07A3E));
    BoneShape(c, s, {48, 48}, {100, 48}, 10, Hex(0xD09A55));
    for (Vec2 d : {Vec2{44, 84}, Vec2{60, 84}, Vec2{66, 48}, Vec2{84, 48}}) {
        c.FillCircle(d * s, 2.5f * s, Hex(0x6E4423));
    }
}

void Furious(PixelCanvas& c, float s) {
    c.FillRoundedRect({52 * s, 10 * s, 24 * s, 22 * s}, 4 * s, Hex(0x6E4423));
    c.FillCircle(P(64, 78, s), 40 * s,
                 Paint::Radial(P(54, 66, s), 44 * s, Hex(0xFF7A5C), Hex(0xB8231A)));
    // The neck spans y 28 to 44 and closes the gap between the stopper, which ends at 32, and the
    // round body, which starts at 38.
    c.FillRect({56 * s, 28 * s, 16 * s, 16 * s}, Hex(0xB8231A));
    const auto bolt = Points({{70, 48}, {50, 82}, {64, 82}, {56, 110}, {80, 72}, {66, 72}}, s);
    c.FillPolygon(bolt, Hex(0xFFD23F));
}

void Lead(PixelCanvas& c, float s) {
    c.StrokeEllipse(P(64, 58, s), P(40, 30, s), 8 * s, Hex(0xD9534F));
    c.StrokeEllipse(P(64, 58, s), P(28, 20, s), 8 * s, Hex(0xB8231A));
    // Starts at the lowest point of the outer loop, 58 + 30 = 88, and ends just inside the ring,
    // whose top is at 106.
    c.DrawLine(P(64, 88, s), P(64, 108, s), 8 * s, Hex(0xD9534F));
    c.StrokeCircle(P(64, 114, s), 8 * s, 5 * s, Hex(0xB8C7D9));
    c.FillRoundedRect({18 * s, 20 * s, 26 * s, 16 * s}, 5 * s, Hex(0x3A4E66));
}

// A seam: the part of a circle around `centre` that lies on the ball.
void Seam(PixelCanvas& c, float s, Vec2 centre, float radius) {
    std::vector<Vec2> arc;
    // Start opposite the ball so the part on it comes out in one piece.
    const float facing = std::atan2(64.0f - centre.y, 64.0f - centre.x);
    // 97 points in steps of 3.75 degrees make a full turn, with i = 48 pointing at the ball. For a
    // centre at (14, 64) that middle point is (54, 64), and the points kept lie evenly around it.
    for (int i = 0; i <= 96; ++i) {
        const float a = facing - 3.14159265f + static_cast<float>(i) * 3.14159265f * 2.0f / 96.0f;
        const Vec2 p{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
        const float dx = p.x - 64.0f, dy = p.y - 64.0f;
        // The limit is 44, not the ball's radius of 48, to leave room for the thickness of the
        // line at the ball's edge.
        if (dx * dx + dy * dy < 44.0f * 44.0f) {
            arc.push_back(p * s);
        }
    }
    // A line needs two points; a circle that misses the ball draws nothing.
    if (arc.size() > 1) {
        c.DrawPolyline(arc, 6 * s, Hex(0xFFFFFF));
    }
}

void Ball(PixelCanvas& c, float s) {
    c.FillCircle(P(64, 64, s), 48 * s,
                 Paint::Radial(P(50, 48, s), 60 * s, Hex(0xE9FF6B), Hex(0x9BC21B)));
    // The two centres mirror each other, 50 units either side of the middle, so each seam comes
    // within 10 units of it.
    Seam(c, s, {14, 64}, 40);
    Seam(c, s, {114, 64}, 40);
}

void Frisbee(PixelCanvas& c, float s) {
    // The same ellipse as the disc's top but 8 units lower and darker; the strip left showing
    // underneath gives the disc its thickness.
    c.FillEllipse(P(64, 72, s), P(56, 24, s), Hex(0x1F6FB2));
    c.FillEllipse(P(64, 64, s), P(56, 24, s),
                  Paint::Linear(P(0, 40, s), Hex(0x6FB0F0), P(0, 88, s), Hex(0x2D7FD0)));
    c.StrokeEllipse(P(64, 64, s), P(36, 14, s), 3 * s, Hex(0xFFFFFF, 0.6f));
}

void Quillon(PixelCanvas& c, float s) {
    const auto blade = Points({{60, 10}, {68, 10}, {72, 80}, {64, 90}, {56, 80}}, s);
    c.FillPolygon(blade, Paint::Linear(P(56, 0, s), Hex(0xE8EEF5), P(72, 0, s), Hex(0x8C99A6)));
    // The guard covers y 81 to 95, hiding both the blade's tip at 90 and the top of the grip at
    // 94. It has to be painted after the blade.
    c.FillCapsule(P(32, 88, s), P(96, 88, s), 7 * s, Hex(0xC9952B));
    c.FillCircle(P(32, 88, s), 9 * s, Hex(0xF5C542));
    c.FillCircle(P(96, 88, s), 9 * s, Hex(0xF5C542));
    c.FillRoundedRect({58 * s, 94 * s, 12 * s, 22 * s}, 4 * s, Hex(0x6E4423));
    c.FillCircle(P(64, 118, s), 7 * s, Hex(0xF5C542));
}

void Analyzer(PixelCanvas& c, float s) {
    c.FillRoundedRect({30 * s, 10 * s, 68 * s, 108 * s}, 12 * s, Hex(0x3A4E66));
    c.FillRoundedRect({38 * s, 20 * s, 52 * s, 44 * s}, 6 * s, Hex(0x0F1A24));
    // The points stay within x 42 to 86 and y 30 to 56, which keeps the line inside the screen
    // drawn above.
    const auto graph = Points({{42, 56}, {52, 44}, {60, 50}, {70, 30}, {78, 40}, {86, 34}}, s);
    c.DrawPolyline(graph, 3 * s, Hex(0xBAFF82));
    c.FillCircle(P(50, 84, s), 8 * s, Hex(0x3FB950));
    c.FillCircle(P(78, 84, s), 8 * s, Hex(0xD9534F));
    c.FillRoundedRect({44 * s, 100 * s, 40 * s, 8 * s}, 4 * s, Hex(0xB8C7D9));
}

void Goggles(PixelCanvas& c, float s) {
    // The strap is painted first so that the lenses cover its middle.
    c.FillCapsule(P(10, 60, s), P(118, 60, s), 7 * s, Hex(0x2C3E55));
    for (float x : {40.0f, 88.0f}) {
        c.FillCircle(P(x, 64, s), 24 * s, Hex(0x3A4E66));
        c.FillCircle(P(x, 64, s), 17 * s,
                     Paint::Radial(P(x - 6, 58, s), 22 * s, Hex(0xBFE8FF), Hex(0x3C8DD0)));
        c.FillCircle(P(x - 7, 57, s), 4 * s, Hex(0xFFFFFF, 0.8f));
    }
    c.DrawLine(P(60, 62, s), P(68, 62, s), 8 * s, Hex(0x3A4E66));
}

void Remote(PixelCanvas& c, float s) {
    c.FillRoundedRect({40 * s, 8 * s, 48 * s, 112 * s}, 14 * s, Hex(0x2C3E55));
    c.FillCircle(P(64, 26, s), 8 * s, Hex(0xD9534F));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Columns at x 50 and 66, each 12 wide, sit evenly about the middle at 64; rows start
            // at y 44, 60 and 76.
            c.FillRoundedRect({(50 + col * 16) * s, (44 + row * 16) * s, 12 * s, 10 * s}, 3 * s,
                              Hex(0xB8C7D9));
        }
    }
    c.FillCircle(P(64, 102, s), 9 * s, Hex(0x3FB950));
    c.DrawLine(P(64, 8, s), P(64, 2, s), 4 * s, Hex(0x2C3E55));
}

void Scrap(PixelCanvas& c, float s) {
    const auto plate = Points({{14, 96}, {40, 60}, {70, 72}, {58, 108}}, s);
    c.FillPolygon(plate, Hex(0x8C99A6));
    const auto sheet = Points({{60, 100}, {84, 56}, {116, 80}, {100, 112}}, s);
    c.FillPolygon(sheet, Hex(0x6C7A86));
    c.FillCircle(P(66, 42, s), 22 * s, Hex(0xA8B4BF));
    c.FillCircle(P(66, 42, s), 8 * s, Hex(0x4A5661));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        // Eight discs, 45 degrees apart, form the teeth of a gear. Centred 24 units out with a
        // radius of 6, they stand 8 units beyond the wheel's edge at 22 and stay clear of the
        // hole.
        c.FillCircle(P(66 + std::cos(a) * 24, 42 + std::sin(a) * 24, s), 6 * s, Hex(0xA8B4BF));
    }
    c.DrawLine(P(24, 88, s), P(40, 72, s), 3 * s, Hex(0xD8E0E6));
}

void Collar(PixelCanvas& c, float s) {
    c.StrokeEllipse(P(64, 54, s), P(44, 30, s), 14 * s, Hex(0xD9534F));
    // A thin lighter line on the same ellipse as the band gives it a raised look; the two must
    // keep the same centre and radii.
    c.StrokeEllipse(P(64, 54, s), P(44, 30, s), 3 * s, Hex(0xF07C78));
    for (float x : {26.0f, 46.0f, 82.0f, 102.0f}) {
        c.FillCircle(P(x, x < 64 ? 72 : 72, s), 3 * s, Hex(0xF5C542));
    }
    // The ring spans y 83 to 93, linking the band's lowest line at 84 to the tag, which starts at
    // 92.
    c.StrokeCircle(P(64, 88, s), 5 * s, 3 * s, Hex(0xB8C7D9));
    c.FillCircle(P(64, 106, s), 14 * s, Hex(0xF5C542));
    c.FillCircle(P(64, 106, s), 6 * s, Hex(0xC9952B));
}

void Blanket(PixelCanvas& c, float s) {
    const auto cloth = Points({{16, 30}, {112, 30}, {104, 104}, {64, 116}, {24, 104}}, s);
    c.FillPolygon(cloth, Paint::Linear(P(0, 30, s), Hex(0x3C8DD0), P(0, 116, s), Hex(0x1F5E99)));
    c.FillRect({16 * s, 30 * s, 96 * s, 10 * s}, Hex(0xFFFFFF));
    c.FillCircle(P(64, 72, s), 24 * s, Hex(0xFFFFFF));
    // A "1" in the number patch.
    c.FillRect({60 * s, 58 * s, 9 * s, 30 * s}, Hex(0x1F5E99));
    // The flag of the digit shares its top edge with the stem, from x 60 to 69, so the two join
    // without a gap.
    c.FillPolygon(Points({{60, 58}, {69, 58}, {54, 68}, {52, 63}}, s), Hex(0x1F5E99));
}

void BuddyBites(PixelCanvas& c, float s) {
    const auto bag = Points({{28, 24}, {100, 24}, {108, 116}, {20, 116}}, s);
    c.FillPolygon(bag, Paint::Linear(P(0, 24, s), Hex(0xFFB000), P(0, 116, s), Hex(0xD98A00)));
    // The strip overlaps the bag's top edge at y 24 and is slightly wider than it, like a folded
    // seal.
    c.FillRect({26 * s, 16 * s, 76 * s, 14 * s}, Hex(0xC97A00));
    // A paw on the label.
    c.FillCircle(P(64, 80, s), 14 * s, Hex(0x6E4423));
    // The outer toes sit 8 units lower than the inner pair, forming an arch over the pad.
    for (Vec2 t : {Vec2{46, 60}, Vec2{58, 52}, Vec2{70, 52}, Vec2{82, 60}}) {
        c.FillCircle(t * s, 6 * s, Hex(0x6E4423));
    }
}

// The colours here are palette indices, not colours to show. A shape in an ordinary colour would
// be misread when the palette is applied, so such details belong in PickaxeOverlay.
void PickaxeIndexed(PixelCanvas& c, float s) {
    // Handle: colour 1 (indices 1-4), binding: colour 2 (9-12), head: colour 3 (5-8).
    c.FillCapsule(P(36, 112, s), P(82, 34, s), 8 * s, PaletteSwap::IndexColor(3));
    c.FillCapsule(P(38, 108, s), P(80, 36, s), 3 * s, PaletteSwap::IndexColor(4));
    const auto head = Points({{14, 34}, {46, 14}, {84, 16}, {118, 40}, {84, 30}, {48, 30}}, s);
    c.FillPolygon(head, PaletteSwap::IndexColor(7));
    // Shares the head's upper outline, but its lower line is at y 22 instead of 30, which leaves a
    // strip of another shade along the top.
    const auto edge = Points({{14, 34}, {46, 14}, {84, 16}, {118, 40}, {84, 22}, {48, 22}}, s);
    c.FillPolygon(edge, PaletteSwap::IndexColor(8));
    // Painted last so the binding covers the place where the handle meets the head.
    c.FillRoundedRect({70 * s, 22 * s, 22 * s, 20 * s}, 4 * s, PaletteSwap::IndexColor(11));
    c.FillRect({72 * s, 34 * s, 18 * s, 6 * s}, PaletteSwap::IndexColor(10));
}

// Holds the details that keep their colour whatever the palette. The outline repeats the six
// points of the head in PickaxeIndexed, so a change to one has to be made in both.
void PickaxeOverlay(PixelCanvas& c, float s) {
    const auto head = Points({{14, 34}, {46, 14}, {84, 16}, {118, 40}, {84, 30}, {48, 30}}, s);
    c.StrokePolygon(head, 2.5f * s, IconPen::kInk.WithAlpha(0.8f));
    c.DrawLine(P(40, 22, s), P(60, 18, s), 2 * s, Hex(0xFFFFFF, 0.6f));
    c.DrawLine(P(78, 28, s), P(84, 28, s), 2 * s, IconPen::kInk.WithAlpha(0.5f));
}

// The palette the plain pickaxe picture is shown with: a wooden handle and an iron head.
std::array<Color, PaletteSwap::kPaletteWidth> DefaultPalette() {
    std::array<Color, PaletteSwap::kPaletteWidth> row{};
    // Entries that ColorPalette does not write stay transparent.
    row.fill(Color::Clear());
    Utils::ColorPalette(row, Utils::HexToColor("8a5a2b", 255), Utils::HexToColor("6e4423", 255),
                        Utils::HexToColor("9aa5ae", 255));
    return row;
}

}  // namespace

// Gives three hex colours for item ids 91 to 97. Any other id gives three views without text, so
// callers have to check before parsing. The views point at string literals and stay valid after
// the call.
std::array<std::string_view, 3> IconArt::PickaxeColours(int32_t itemID) {
    switch (itemID) {
        case 91:
            return {"6b3a3a", "6b3a3a", "D89074"};
        case 92:
            return {"6b3a3a", "6b3a3a", "5c6567"};
        case 93:
            return {"6b3a3a", "6b3a3a", "C6f6f0"};
        case 94:
            return {"6b3a3a", "89744f", "F6d915"};
        case 95:
            return {"46d6c7", "46d6c7", "9dd6d0"};
        case 96:
            return {"7f91a1", "7f91a1", "62aceb"};
        case 97:
            return {"192d1e", "192d1e", "80e4aa"};
        default:
            return {};
    }
}

IconArt::Layers IconArt::PickaxeLayers() {
    return {IconPen::DrawCanvas(PickaxeIndexed), IconPen::DrawCanvas(PickaxeOverlay)};
}

PixelCanvas IconArt::RecolouredPickaxe(std::span<const Color> palette) {
    Layers layers = PickaxeLayers();
    PixelCanvas out = PaletteSwap::Apply(layers.indexed, palette);
    // The overlay goes on after the recolouring. Composited earlier, its ink and half-clear white
    // would be looked up in the palette as if they were indices.
    out.Composite(layers.overlay, 0, 0);
    return out;
}

void IconArt::Register(Engine& engine) {
    SpriteRegistry& sprites = engine.Sprites();
    // The first icon stands for the whole set: once its path is known, a repeated call returns
    // without painting or adding anything.
    if (sprites.IndexOf("HD/icon-cross") >= 0) {
        return;
    }
    const std::vector<std::pair<const char*, IconPen::Draw>> icons = {
        {"HD/icon-cross", Cross},
        {"HD/heart-icon", Heart},
        {"HD/door-icon", Door},
        {"HD/icon-sweepstakes", Trophy},
        {"HD/Items/Item-1-WetFood", WetFood},
        {"HD/Items/Item-2-Kibble", Bowl},
        {"HD/Items/Item-3-Mince", Mince},
        {"HD/Items/Item-4-Bone", Bone},
        {"HD/Items/Item-5-Biscuits", Biscuits},
        {"HD/Items/Item-6-Furious", Furious},
        {"HD/Items/Item-7-Dog-Lead", Lead},
        {"HD/Items/Item-8-Ball", Ball},
        {"HD/Items/Item-9-Frisbee", Frisbee},
        {"HD/Items/Item-10-Quillon", Quillon},
        {"HD/Items/Item-11-Analyzer", Analyzer},
        {"HD/Items/Item-12-Goggles", Goggles},
        {"HD/Items/Item-13-Remote", Remote},
        {"HD/Items/Item-14-Scrap", Scrap},
        {"HD/Items/Item-15-Collar", Collar},
        {"HD/Items/Item-16-Blanket", Blanket},
        {"HD/Items/Item-17-Buddy-Bites", BuddyBites},
    };
    Renderer* renderer = engine.GetRenderer();
    for (const auto& [path, draw] : icons) {
        sprites.Add(path, IconPen::Bake(renderer, IconPen::DrawCanvas(draw)));
    }
    const auto palette = DefaultPalette();
    // The plain pickaxe is added separately because it needs a palette and so does not fit the
    // table of simple drawing functions.
    sprites.Add(std::string(kPickaxe), IconPen::Bake(renderer, RecolouredPickaxe(palette)));
}

}  // namespace mw
