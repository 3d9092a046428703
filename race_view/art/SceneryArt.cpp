/*
 * Paints the numbered pieces of trackside scenery and describes how each is anchored. Get clamps
 * the number, takes size and layer from InfoOf, and passes ArtBake a callback that reaches the
 * matching painter through DrawObject. The table in InfoOf and the switch in DrawObject are tied
 * together only by that number, so they must change together. Painters work in a space with the
 * ground at y = 0 and y growing upwards, and later shapes cover earlier ones.
 */
#include "race_view/art/SceneryArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "race_view/art/ArtNoise.h"

namespace mw {

namespace {

constexpr Color kWood = Color::FromRGB(0xA8703A);
constexpr Color kWoodDark = Color::FromRGB(0x6E4423);
constexpr Color kLeafDark = Color::FromRGB(0x2F6F35);
constexpr Color kLeaf = Color::FromRGB(0x3E8A3C);
constexpr Color kLeafLight = Color::FromRGB(0x5DAF4A);
constexpr Color kHaze = Color::FromRGB(0xBFE3F3);
constexpr Color kShadow = Color(0, 0, 0, 0.22f);
constexpr float kFarHeight = 820.0f;
constexpr float kSink = 40.0f;  // standing objects rise this far above their placement point

// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Distance haze for the far layer.
Color Far(Color c, float amount = 0.22f) {
    // On a 0..255 scale, the red of kWoodDark goes from 110 towards the haze's 191: 110 + 81 *
    // 0.22 is about 128.
    return Mix(c, kHaze, amount);
}

// The size is in the painter's own units. When hangs is set, the piece belongs to the far layer
// and is placed by its top edge; otherwise it is placed from below.
struct Info {
    float width, height;
    bool hangs;
};

Info InfoOf(int n) {
    static constexpr std::array<Info, 11> kInfo{{
        {1400, kFarHeight, true},  // 1 oak trees
        {1100, kFarHeight, true},  // 2 pines
        {1000, 150, false},        // 3 fence
        {620, 210, false},         // 4 bushes
        {1200, 470, false},        // 5 grandstand
        {2600, kFarHeight, true},  // 6 rolling hills
        {700, 440, false},         // 7 barn
        {620, 430, false},         // 8 flags
        {560, 450, false},         // 9 scoreboard
        {3000, kFarHeight, true},  // 10 mountains
        {470, 720, false},         // 11 windmill
    }};
    // Pieces are numbered from 1 and nothing is checked here, so callers must pass a number within
    // the table.
    return kInfo[static_cast<size_t>(n - 1)];
}

// Builds each tree from back to front: trunk and branches, a ring of dark leaf clumps, a mid-green
// ellipse over the middle, then light clumps. Each value taken from the noise moves its sequence
// on, so adding or removing a draw changes the clumps painted after it.
void Oaks(ArtPen& p) {
    ArtNoise noise(1);
    const float xs[] = {230, 560, 830, 1150};
    const float tops[] = {700, 770, 660, 735};
    for (int i = 0; i < 4; ++i) {
        float x = xs[i], top = tops[i];
        p.Poly({{x - 22, 0}, {x + 22, 0}, {x + 14, top - 200}, {x - 14, top - 200}},
               Far(kWoodDark));
        p.Line(x, top - 260, x - 70, top - 160, 14, Far(kWoodDark));
        p.Line(x, top - 240, x + 80, top - 150, 12, Far(kWoodDark));
        const float cy = top - 120;
        for (int k = 0; k < 9; ++k) {
            // Spaces nine clumps 40 degrees apart on a flattened ring. On the tallest tree the
            // crown centre is at 770 - 120 = 650, and the highest clump reaches at most about 650
            // + 59 + 100 = 809, inside the 820 sheet.
            float a = static_cast<float>(k) / 9.0f * 6.2831853f;
            float r = noise.Range(70, 100);
            p.Circle(x + std::cos(a) * 110, cy + std::sin(a) * 60, r, Far(kLeafDark));
        }
        p.Ellipse(x, cy, 175, 105, Far(kLeaf));
        for (int k = 0; k < 6; ++k) {
            // The light clumps stay in the upper half of the crown and lean to the left, which
            // suggests light from that side.
            p.Circle(x + noise.Range(-120, 80), cy + noise.Range(0, 70), noise.Range(40, 60),
                     Far(kLeafLight, 0.3f));
        }
    }
}

void Pines(ArtPen& p) {
    const float xs[] = {140, 330, 520, 700, 900};
    const float tops[] = {690, 780, 640, 740, 700};
    for (int i = 0; i < 5; ++i) {
        float x = xs[i], top = tops[i];
        p.Box(x - 14, 0, x + 14, top - 300, Far(kWoodDark));
        const float tiers = 4;
        for (int t = 0; t < 4; ++t) {
            // Tiers are 150 high but only 95 apart, so each one covers the lowest 55 units of the
            // tier above. They widen on the way down, with half widths of 55, 83, 111 and 139.
            float ty = top - static_cast<float>(t) * 95;
            float half = 55 + static_cast<float>(t) * 28;
            p.Poly({{x, ty}, {x + half, ty - 150}, {x - half, ty - 150}},
                   Far(Mix(kLeafDark, kLeaf, static_cast<float>(t) / tiers)));
            // A second, darker triangle shades the left side of the tier and runs slightly past
            // its middle.
            p.Poly({{x, ty}, {x + half * 0.15f, ty - 150}, {x - half, ty - 150}},
                   Far(kLeafDark, 0.15f));
        }
    }
}

void Hills(ArtPen& p) {
    const float w = 2600;
    // Layer 0 is the hill behind, so it is painted first and the nearer one covers its lower part.
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<Vec2> pts{{0, 0}};
        for (int i = 0; i <= 48; ++i) {
            float x = w * static_cast<float>(i) / 48.0f;
            float t = x / w;
            // Both hills run down to the ground at the sprite's ends.
            const float swell = std::sin(t * 3.1416f);
            float y = layer == 0 ? 40 + 590 * std::pow(swell, 0.7f) + 30 * std::sin(t * 11) * swell
                                 : 20 + 430 * std::pow(swell, 1.2f) *
                                            (0.75f + 0.25f * std::sin(t * 9.0f + 0.6f));
            pts.push_back({x, y});
        }
        pts.push_back({w, 0});
        // The hill behind gets about twice the haze of the near one, 0.35 against 0.18 at the top,
        // which sets them apart in depth.
        Color top = layer == 0 ? Far(Color::FromRGB(0x7DBA62), 0.35f) : Far(kLeafLight, 0.18f);
        Color bottom = layer == 0 ? Far(Color::FromRGB(0x5C9C4A), 0.3f) : Far(kLeaf, 0.15f);
        p.Poly(pts, p.VGrad(650, top, 0, bottom));
    }
    // Hedgerows and small trees on the near slope.
    ArtNoise noise(6);
    for (int i = 0; i < 5; ++i) {
        float x0 = 300 + static_cast<float>(i) * 440;
        // The hedges start 440 apart and are 260 wide, so there are gaps of 180 between them.
        p.Line(x0, 250, x0 + 260, 380 + noise.Range(-40, 40), 9, Far(kLeafDark, 0.2f));
    }
    for (int i = 0; i < 14; ++i) {
        float x = noise.Range(200, 2400), y = noise.Range(220, 420);
        p.Box(x - 4, y - 30, x + 4, y, Far(kWoodDark, 0.3f));
        p.Circle(x, y + 8, noise.Range(18, 28), Far(kLeafDark, 0.2f));
    }
}

void Mountains(ArtPen& p) {
    struct Peak {
        float x, y, half;
    };
    // Neighbouring peaks overlap at the base, and a later one covers the flank of the one before
    // it.
    const Peak peaks[] = {{500, 700, 520}, {1250, 770, 640}, {2000, 660, 520}, {2600, 720, 480}};
    const Color rock = Color::FromRGB(0x7D93AD), rockLight = Color::FromRGB(0xA7B8CC);
    for (const Peak& k : peaks) {
        p.Poly({{k.x - k.half, 0}, {k.x, k.y}, {k.x + k.half, 0}},
               p.VGrad(k.y, rockLight, 0, rock));
        // A translucent wedge darkens the right flank; its inner edge runs from the summit to a
        // fifth of the way out along the base.
        p.Poly({{k.x, k.y}, {k.x + k.half, 0}, {k.x + k.half * 0.2f, 0}},
               Color(0.25f, 0.3f, 0.42f, 0.22f));
        // The snow covers the top 28 percent. Its outer corners lie exactly on the slopes: for the
        // first peak, 700 * 0.72 = 504 high and 520 * 0.28, about 146, to either side. The points
        // between them make the jagged lower edge.
        const float s = 0.28f;
        p.Poly({{k.x, k.y},
                {k.x + k.half * s, k.y - k.y * s},
                {k.x + k.half * s * 0.4f, k.y - k.y * s * 0.8f},
                {k.x, k.y - k.y * s * 1.05f},
                {k.x - k.half * s * 0.5f, k.y - k.y * s * 0.75f},
                {k.x - k.half * s, k.y - k.y * s}},
               Color::FromRGB(0xF4F8FB));
    }
    // A band of dark forest at their feet.
    ArtNoise noise(10);
    // Trees are 60 wide at the base but stand 36 apart, so neighbours overlap and the band has no
    // gaps at the ground.
    for (float x = 0; x < 3000; x += 36) {
        float h = noise.Range(90, 170);
        p.Poly({{x - 30, 0}, {x, h}, {x + 30, 0}}, Color::FromRGB(0x4F6E63));
    }
}

void Fence(ArtPen& p) {
    for (float x = 30; x < 1000; x += 120) {
        // The shadow is the post shifted 6 to the right, and the post painted next leaves only
        // that strip showing.
        p.Box(x - 9 + 6, 0, x + 9 + 6, 130, kShadow);
        p.Box(x - 9, 0, x + 9, 140, kWoodDark);
        p.Box(x - 9, 130, x + 9, 140, kWood);
    }
    // The rails come after the posts and so run in front of them; the second box darkens the
    // lowest 6 units of each.
    for (float y : {55.0f, 105.0f}) {
        p.Box(0, y - 10, 1000, y + 10, kWood);
        p.Box(0, y - 10, 1000, y - 4, kWoodDark);
    }
}

void Bushes(ArtPen& p) {
    ArtNoise noise(4);
    p.Ellipse(310, 18, 300, 20, kShadow);
    const float xs[] = {110, 230, 360, 490, 300};
    const float rs[] = {95, 120, 105, 90, 85};
    for (int i = 0; i < 5; ++i) {
        // A centre at radius + 10 puts the bottom of every clump at y = 10, whatever its size.
        p.Circle(xs[i], rs[i] + 10, rs[i], kLeafDark);
    }
    for (int i = 0; i < 5; ++i) {
        // The lighter circles are smaller and shifted up and to the left, leaving the dark ones
        // visible as shade at the lower right.
        p.Circle(xs[i] - 15, rs[i] + 30, rs[i] * 0.75f, kLeaf);
        p.Circle(xs[i] - 30, rs[i] + 55, rs[i] * 0.35f, kLeafLight);
    }
    const Color flowers[] = {Color::FromRGB(0xFFFFFF), Color::FromRGB(0xFFB000),
                             Color::FromRGB(0xFF7AA8)};
    for (int i = 0; i < 36; ++i) {
        // Colours are taken in turn, so the 36 flowers split into twelve of each.
        p.Circle(noise.Range(40, 580), noise.Range(40, 200), noise.Range(5, 8), flowers[i % 3]);
    }
}

void Grandstand(ArtPen& p) {
    ArtNoise noise(5);
    const Color steel = Color::FromRGB(0x3A4E66), steelDark = Color::FromRGB(0x2C3E55);
    p.Box(20, 0, 1180, 12, kShadow);
    // Tiers of seats, each with a row of spectators.
    for (int row = 0; row < 5; ++row) {
        float y0 = 40 + static_cast<float>(row) * 60;
        // Each higher tier is 18 narrower at both ends: the fifth runs from 132 to 1068, where the
        // first runs from 60 to 1140.
        float inset = static_cast<float>(row) * 18;
        p.Box(60 + inset, y0, 1140 - inset, y0 + 60,
              row % 2 ? Color::FromRGB(0xD6DEE6) : Color::FromRGB(0xC3CDD8));
        for (float x = 80 + inset; x < 1130 - inset; x += 26) {
            // Leaves roughly one seat in eight empty.
            if (noise.Next() < 0.12f) {
                continue;
            }
            const Color shirts[] = {Color::FromRGB(0xFF3232), Color::FromRGB(0xFFB000),
                                    Color::FromRGB(0x3FB950), Color::FromRGB(0x2F7FD0),
                                    Color::FromRGB(0xFFFFFF), Color::FromRGB(0x8E44AD)};
            const Color skins[] = {Color::FromRGB(0xF1C7A5), Color::FromRGB(0xC68E62),
                                   Color::FromRGB(0x8D5B3C)};
            // Varies the height of the spectators. The tallest head ends at y0 + 43 + 6 + 9 = y0 +
            // 58, still within its 60-unit tier.
            float bob = noise.Range(0, 6);
            p.RoundBox(x - 10, y0 + 8, x + 10, y0 + 34 + bob, 6,
                       shirts[static_cast<int>(noise.Range(0, 5.99f))]);
            p.Circle(x, y0 + 43 + bob, 9, skins[static_cast<int>(noise.Range(0, 2.99f))]);
        }
    }
    // Front wall with the accent stripe, posts and the cantilevered roof.
    p.Box(40, 0, 1160, 44, steel);
    p.Box(40, 30, 1160, 38, Color::FromRGB(0xFFB000));
    for (float x : {70.0f, 400.0f, 800.0f, 1130.0f}) {
        p.Box(x - 8, 44, x + 8, 400, steelDark);
    }
    // The roof follows the posts so that it meets their tops at 400, and the strip below it is the
    // shade it casts.
    p.Poly({{20, 400}, {1180, 400}, {1150, 450}, {50, 450}}, steel);
    p.Box(20, 392, 1180, 404, Color::FromRGB(0xFFFFFF));
    p.Poly({{20, 392}, {1180, 392}, {1180, 380}, {20, 380}}, Color(0, 0, 0, 0.25f));
}

void Barn(ArtPen& p) {
    p.Ellipse(350, 10, 330, 16, kShadow);
    p.Poly({{60, 0}, {640, 0}, {640, 260}, {350, 400}, {60, 260}}, kWood);
    for (float x = 80; x < 640; x += 40) {
        p.Box(x, 0, x + 3, 300, kWoodDark.WithAlpha(0.45f));
    }
    // The roof is a bent band, 30 high at the eaves and 15 at the ridge; the first three points
    // are its underside.
    p.Poly({{30, 250}, {350, 425}, {670, 250}, {670, 280}, {350, 440}, {30, 280}},
           Color::FromRGB(0x5A3A20));
    const Color trim = Color::FromRGB(0xF2EDE4);
    p.Box(250, 0, 450, 190, kWoodDark);
    // The braces come before the frame, whose boards then cover their ends.
    p.Line(250, 0, 450, 190, 12, trim);
    p.Line(450, 0, 250, 190, 12, trim);
    p.Box(244, 186, 456, 198, trim);
    p.Box(244, 0, 256, 198, trim);
    p.Box(444, 0, 456, 198, trim);
    p.Box(305, 250, 395, 320, Color::FromRGB(0x2C3E55));
    p.Box(299, 244, 401, 254, trim);
    p.Box(299, 316, 401, 326, trim);
}

void Flags(ArtPen& p) {
    const Color cloth[] = {Color::FromRGB(0xFFB000), Color::FromRGB(0xFF3232),
                           Color::FromRGB(0x3FB950), Color::FromRGB(0x2F7FD0)};
    for (int i = 0; i < 4; ++i) {
        float x = 70 + static_cast<float>(i) * 160;
        // Poles alternate between 380 and 410. The knob on a tall one ends at 410 + 6 + 9 = 425,
        // inside the 430 sheet.
        float top = 380 + static_cast<float>(i % 2) * 30;
        p.Box(x - 5, 0, x + 5, top, Color::FromRGB(0xE6EBF0));
        p.Circle(x, top + 6, 9, Color::FromRGB(0xF5C542));
        p.Poly({{x + 5, top - 6},
                {x + 95, top - 30},
                {x + 130, top - 52},
                {x + 90, top - 70},
                {x + 5, top - 96}},
               cloth[i]);
        p.Poly({{x + 5, top - 6}, {x + 95, top - 30}, {x + 5, top - 40}}, Color(1, 1, 1, 0.25f));
    }
}

// Draws one digit in a w by h box whose lower left corner is x, y. The digit must not be negative,
// since the remainder is used as an index; 10 and above show their last figure.
void Segment7(ArtPen& p, float x, float y, float w, float h, int digit, Color on) {
    static constexpr std::array<uint8_t, 10> kMask{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                   0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const uint8_t m = kMask[static_cast<size_t>(digit % 10)];
    const float t = w * 0.18f;
    // Unlit segments are still drawn, faintly, like those of a real display.
    const Color off = on.WithAlpha(0.12f);
    auto seg = [&](int bit, float x0, float y0, float x1, float y1) {
        p.Box(x0, y0, x1, y1, (m >> bit) & 1 ? on : off);
    };
    // Bit 0 is the top bar, bits 1 to 5 go clockwise from the upper right, and bit 6 is the middle
    // bar. The masks depend on this order.
    seg(0, x + t, y + h - t, x + w - t, y + h);
    seg(1, x + w - t, y + h / 2, x + w, y + h - t);
    seg(2, x + w - t, y + t, x + w, y + h / 2);
    seg(3, x + t, y, x + w - t, y + t);
    seg(4, x, y + t, x + t, y + h / 2);
    seg(5, x, y + h / 2, x + t, y + h - t);
    seg(6, x + t, y + h / 2 - t / 2, x + w - t, y + h / 2 + t / 2);
}

void Scoreboard(ArtPen& p) {
    p.Box(90, 0, 120, 200, kWoodDark);
    p.Box(440, 0, 470, 200, kWoodDark);
    p.RoundBox(20, 180, 540, 440, 18, Color::FromRGB(0x3A4E66));
    p.RoundBox(32, 192, 528, 428, 12, Color::FromRGB(0x1E2A3A));
    p.Box(32, 370, 528, 428, Color::FromRGB(0x2C3E55));
    for (int i = 0; i < 9; ++i) {
        p.Circle(70 + static_cast<float>(i) * 52, 399, 9,
                 i % 2 ? Color::FromRGB(0xFFB000) : Color::FromRGB(0xFFFFFF));
    }
    // Digits that read the same mirrored: the board may face either way.
    const int digits[] = {0, 8, 8, 0};
    for (int i = 0; i < 4; ++i) {
        float x = 62 + static_cast<float>(i) * 118;
        p.RoundBox(x - 10, 210, x + 80, 350, 8, Color(0, 0, 0, 0.35f));
        Segment7(p, x + 4, 225, 62, 110, digits[i], Color::FromRGB(0xFFB000));
    }
}

void Windmill(ArtPen& p) {
    p.Ellipse(235, 10, 200, 16, kShadow);
    const Color stone = Color::FromRGB(0xD9D2C5), stoneDark = Color::FromRGB(0xB3A998);
    p.Poly({{120, 0}, {350, 0}, {300, 460}, {170, 460}}, p.VGrad(460, stone, 0, stoneDark));
    // Darkens the right half of the tower, from its centre line at 235 outwards, to make it look
    // round.
    p.Poly({{235, 0}, {350, 0}, {300, 460}, {235, 460}}, Color(0, 0, 0, 0.1f));
    p.RoundBox(200, 0, 270, 110, 30, kWoodDark);
    p.Box(215, 250, 255, 300, Color::FromRGB(0x2C3E55));
    p.Poly({{150, 460}, {320, 460}, {300, 520}, {235, 560}, {170, 520}}, kWoodDark);
    const Vec2 hub{235, 510};
    for (int i = 0; i < 4; ++i) {
        // The sails are a quarter turn apart, and the 0.5 radian start tilts them away from an
        // upright cross.
        float a = 0.5f + static_cast<float>(i) * 1.5707963f;
        Vec2 dir{std::cos(a), std::sin(a)};
        // The arm's direction turned by 90 degrees, so each sail lies on the same side of its arm.
        Vec2 side{-dir.y, dir.x};
        Vec2 tip = hub + dir * 210;
        p.Line(hub.x, hub.y, tip.x, tip.y, 10, kWoodDark);
        Vec2 a0 = hub + dir * 40, a1 = tip;
        Vec2 b0 = a0 + side * 48, b1 = a1 + side * 48;
        p.Poly({a0, a1, b1, b0}, Color(0.96f, 0.95f, 0.92f, 0.9f));
        for (int k = 1; k < 5; ++k) {
            // The sail runs from 40 to 210 along the arm, so its four slats are 170 / 5 = 34
            // apart, at 74, 108, 142 and 176 from the hub.
            Vec2 m = Vec2::Lerp(a0, a1, static_cast<float>(k) / 5.0f);
            p.Line(m.x, m.y, m.x + side.x * 48, m.y + side.y * 48, 3, kWoodDark);
        }
    }
    // Painted last to hide where the four arms meet.
    p.Circle(hub.x, hub.y, 16, Color::FromRGB(0x3A4E66));
}

void DrawObject(ArtPen& pen, int n) {
    switch (n) {
        case 1:
            Oaks(pen);
            break;
        case 2:
            Pines(pen);
            break;
        case 3:
            Fence(pen);
            break;
        case 4:
            Bushes(pen);
            break;
        case 5:
            Grandstand(pen);
            break;
        case 6:
            Hills(pen);
            break;
        case 7:
            Barn(pen);
            break;
        case 8:
            Flags(pen);
            break;
        case 9:
            Scoreboard(pen);
            break;
        case 10:
            Mountains(pen);
            break;
        default:
            Windmill(pen);
            break;
    }
}

}  // namespace

std::string SceneryArt::ResourceName(int number) {
    // Out-of-range numbers take the nearest valid name, so 0 gives "HD/scenery1", in line with the
    // clamp in Get.
    return "HD/scenery" + std::to_string(std::clamp(number, 1, kCount));
}

bool SceneryArt::HangsFromTop(int number) {
    // Unlike Get, this does not clamp: an unknown number simply gives false. The range test must
    // stay ahead of InfoOf, which indexes its table unchecked.
    return number >= 1 && number <= kCount && InfoOf(number).hangs;
}

std::shared_ptr<const Sprite> SceneryArt::Get(Engine& engine, int number) {
    // Clamped before anything else, so the size, the name and the painter all refer to the same
    // piece.
    number = std::clamp(number, 1, kCount);
    const Info info = InfoOf(number);
    ArtBake::Sheet sheet;
    sheet.name = ResourceName(number);
    sheet.width = info.width;
    sheet.height = info.height;
    // The far layer is seen through haze and never close: it needs fewer pixels.
    sheet.density = info.hangs ? 0.9f : 1.3f;
    sheet.pivotX = 0.5f;
    // A negative pivot lies below the picture and lifts it by kSink: for the fence, -40 / 150 is
    // about -0.27, which puts its bottom edge 40 units above the placement point.
    sheet.pivotY = info.hangs ? 1.0f : -kSink / info.height;
    sheet.scaleUnit = 100.0f;
    return ArtBake::Get(engine, sheet, [number](ArtPen& pen) { DrawObject(pen, number); });
}

}  // namespace mw
