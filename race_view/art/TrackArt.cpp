/*
 * Paints one 1024-unit stretch of racetrack per background and lays copies of it side by side as a
 * tile. Segment bakes the sprite through DrawSegment, which layers the scene from back to front;
 * MakeTile then puts that one shared sprite on a row of child objects. Since a segment is its own
 * neighbour, patterns have to meet between x = 0 and x = W, and plain fills run on to F to cover
 * the overlap.
 */
#include "race_view/art/TrackArt.h"

#include <algorithm>
#include <cmath>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/TrackGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "race_view/art/ArtNoise.h"

namespace mw {

namespace {

using G = TrackGeometry;
constexpr float W = TrackArt::kSegmentWidth;
// Segments overlap their neighbour a little so pixel snapping never leaves a seam between them.
constexpr float kOverlap = 8.0f;
// 1024 + 8 = 1032. Repeating patterns need a period that divides W, not F, because the extra strip
// shares its place with the start of the next segment.
constexpr float F = W + kOverlap;  // the width plain fills cover

constexpr Color kSand = Color::FromRGB(0xD8B27A);
constexpr Color kSandFar = Color::FromRGB(0xC49A62);
constexpr Color kSandNear = Color::FromRGB(0xE2C08C);
constexpr Color kTurf = Color::FromRGB(0x4E9A3E);
constexpr Color kStripe = Color::FromRGB(0x58A847);
constexpr Color kTurfDark = Color::FromRGB(0x3F8533);
constexpr Color kRail = Color::FromRGB(0xFFFFFF);
constexpr Color kRailShade = Color::FromRGB(0xB9C6D2);

// The colours that differ per background. fieldNear also tops the verge gradient; the two skyline
// tones are the far and near ridge on the moor, and a random pick per crown elsewhere.
struct Look {
    Color fieldFar, fieldNear, skyline, skylineShade;
    bool turfSurface;
};

Look LookOf(int index) {
    switch (index) {
        case 1:
            return {Color::FromRGB(0x5A9F4E), kTurf, Color::FromRGB(0x8CC08A),
                    Color::FromRGB(0x74AE73), true};
        case 2:
            return {Color::FromRGB(0x6F8F4A), Color::FromRGB(0x5B8A3C), Color::FromRGB(0x9FB4CB),
                    Color::FromRGB(0x8298B2), false};
        default:
            return {Color::FromRGB(0x4A9140), kTurf, Color::FromRGB(0x7DB38A),
                    Color::FromRGB(0x659F72), false};
    }
}

// Draws f at x and at its copies one segment to either side, so shapes crossing an edge
// continue on the next segment.
template <class F>
void Wrapped(float x, float reach, F f) {
    // With W = 1024, a shape at x = 1000 with reach 58 is drawn again at -24, and one at x = 10
    // again at 1034.
    f(x);
    if (x - reach < 0) {
        f(x + W);
    }
    if (x + reach > W) {
        f(x - W);
    }
}

void Skyline(ArtPen& pen, const Look& look, int index) {
    ArtNoise noise(11u + static_cast<uint32_t>(index));
    if (index == 2) {
        // Low ridges of distant moorland, two tones of haze.
        std::vector<Vec2> far{{0, G::kHorizon}};
        std::vector<Vec2> near{{0, G::kHorizon}};
        for (int i = 0; i <= 33; ++i) {
            // Step 32 lands on x = 1024 and step 33, which would be 1056, is cut to 1032 to fill
            // the overlap. The sines multiply t by whole numbers, so each wave ends a segment at
            // the height where it began. The far ridge stays 14 to 126 above the horizon and the
            // near one 1 to 59, so neither dips below its base line.
            float x = std::min(F, W * static_cast<float>(i) / 32.0f);
            float t = x / W * 6.2831853f;
            far.push_back({x, G::kHorizon + 70 + 38 * std::sin(t * 2) + 18 * std::sin(t * 5)});
            near.push_back({x, G::kHorizon + 30 + 20 * std::sin(t * 3 + 1) + 9 * std::sin(t * 7)});
        }
        far.push_back({F, G::kHorizon});
        near.push_back({F, G::kHorizon});
        pen.Poly(far, look.skyline);
        pen.Poly(near, look.skylineShade);
        return;
    }
    // A hazy tree line (0) or hedgerows on low hills (1), in round crowns.
    const int crowns = index == 1 ? 18 : 30;
    for (int i = 0; i < crowns; ++i) {
        float x = noise.Range(0, W);
        float r = index == 1 ? noise.Range(50, 90) : noise.Range(28, 58);
        float y = G::kHorizon + (index == 1 ? noise.Range(-30, 10) : noise.Range(0, 22));
        Color c = noise.Next() < 0.5f ? look.skyline : look.skylineShade;
        Wrapped(x, r, [&](float cx) { pen.Ellipse(cx, y, r * 1.3f, r, c); });
    }
    // Closes the gaps between crowns just above the horizon; Field later paints over what hangs
    // below it.
    pen.Box(0, G::kHorizon - 10, F, G::kHorizon + 6, look.skylineShade);
}

void Field(ArtPen& pen, const Look& look) {
    pen.Box(0, G::kFarRail, F, G::kHorizon,
            pen.VGrad(G::kHorizon, look.fieldFar, G::kFarRail, look.fieldNear));
    // Mown bands, narrowing towards the horizon.
    float y = G::kFarRail + 10;
    // Bands run 40, 32, 25.6 and so on, every second one painted. The floor of 14 also ends the
    // loop: shrinking by 0.8 without it, the bands would add up to no more than 200 units and
    // might never reach the horizon.
    float band = 40;
    bool on = false;
    while (y < G::kHorizon) {
        if (on) {
            pen.Box(0, y, F, std::min(y + band, G::kHorizon), kStripe.WithAlpha(0.35f));
        }
        on = !on;
        y += band;
        band = std::max(14.0f, band * 0.8f);
    }
}

void Rail(ArtPen& pen, float base, float top, float postWidth) {
    // Eight posts, at 32 to 928. The next segment's first post falls at 1056, so the spacing of
    // 128 holds across the edge.
    for (float x = 32; x < F; x += 128) {
        pen.Box(x - postWidth / 2 + 3, base - 6, x + postWidth / 2 + 3, top - 8,
                Color(0, 0, 0, 0.18f));
        pen.Box(x - postWidth / 2, base, x + postWidth / 2, top, kRail);
        pen.Box(x + postWidth / 4, base, x + postWidth / 2, top, kRailShade);
    }
    const float bar = postWidth * 1.2f;
    pen.Box(0, top - bar - 10, F, top - 10 - bar * 0.2f, Color(0, 0, 0, 0.15f));
    pen.Box(0, top - bar, F, top, kRail);
    pen.Box(0, top - bar, F, top - bar * 0.65f, kRailShade);
}

void Surface(ArtPen& pen, const Look& look, int index) {
    const float lo = G::kNearRail, hi = G::kFarRail;
    ArtNoise noise(101u + static_cast<uint32_t>(index));
    if (look.turfSurface) {
        pen.Box(0, lo, F, hi, kTurf);
        // Diagonal mowing stripes, eight per segment so the tile repeats seamlessly.
        for (int i = 0; i < 8; i += 2) {
            float x = static_cast<float>(i) * 128;
            // The stripe starting at 768 leans 260 to the right and reaches 1156 at the far rail.
            // Its copy at -256 supplies the missing piece, 4 to 132, at the left edge.
            Wrapped(x, 400, [&](float sx) {
                pen.Poly({{sx, lo}, {sx + 128, lo}, {sx + 128 + 260, hi}, {sx + 260, hi}}, kStripe);
            });
        }
        pen.Box(0, lo, F, hi,
                pen.VGrad(hi, kTurfDark.WithAlpha(0.35f), lo, kTurfDark.WithAlpha(0)));
        for (int i = 0; i < 260; ++i) {
            float x = noise.Range(0, W), y = noise.Range(lo + 8, hi - 8);
            pen.Line(x, y, x + noise.Range(-4, 4), y + 9, 2.5f, kTurfDark.WithAlpha(0.45f));
        }
        return;
    }
    pen.Box(0, lo, F, hi, pen.VGrad(hi, kSandFar, lo, kSandNear));
    pen.Box(0, lo + 40, F, hi - 60, kSand.WithAlpha(0.55f));
    // Harrow lines along the track, and hoof prints.
    for (float y = lo + 22; y < hi; y += index == 2 ? 30 : 38) {
        pen.Box(0, y, F, y + 3, kSandFar.WithAlpha(0.35f));
        pen.Box(0, y + 3, F, y + 5, kSandNear.WithAlpha(0.5f));
    }
    for (int i = 0; i < 320; ++i) {
        float x = noise.Range(0, W), y = noise.Range(lo + 10, hi - 10);
        float r = noise.Range(4, 9);
        Wrapped(x, r, [&](float cx) { pen.Ellipse(cx, y, r * 1.6f, r, kSandFar.WithAlpha(0.4f)); });
    }
    // The cushion of loose sand along each rail.
    pen.Box(0, hi - 28, F, hi,
            pen.VGrad(hi, kSandFar.WithAlpha(0.8f), hi - 28, kSandFar.WithAlpha(0)));
    pen.Box(0, lo, F, lo + 24,
            pen.VGrad(lo + 24, kSandFar.WithAlpha(0), lo, kSandFar.WithAlpha(0.7f)));
}

void Verge(ArtPen& pen, const Look& look) {
    pen.Box(0, 0, F, G::kNearRail, pen.VGrad(G::kNearRail, look.fieldNear, 0, kTurfDark));
    // The period of 128 fits W eight times, so the stripe begun at 1024 matches the next segment's
    // first.
    for (float x = 0; x < F; x += 128) {
        pen.Box(x, 0, x + 64, G::kNearRail, kStripe.WithAlpha(0.35f));
    }
}

// The order matters: the field hides the feet of the skyline, and the rails come last because each
// straddles the border between two areas.
void DrawSegment(ArtPen& pen, int index) {
    const Look look = LookOf(index);
    Skyline(pen, look, index);
    Field(pen, look);
    Surface(pen, look, index);
    Verge(pen, look);
    Rail(pen, G::kFarRail - 20, G::kFarRail + 42, 10);
    Rail(pen, G::kNearRail - 40, G::kNearRail + 34, 14);
}

}  // namespace

std::string TrackArt::ResourceName(int index) {
    return "HD/racetrack" + std::to_string(std::clamp(index, 0, kBackgrounds - 1));
}

std::shared_ptr<const Sprite> TrackArt::Segment(Engine& engine, int index) {
    // Clamped before the lambda captures it: otherwise 5 would be baked under the name of
    // background 2 but with the default look of background 0.
    index = std::clamp(index, 0, kBackgrounds - 1);
    ArtBake::Sheet sheet{
        ResourceName(index), kSegmentWidth + kOverlap, G::kTileHeight, kDensity, 0.0f, 0.0f};
    return ArtBake::Get(engine, sheet, [index](ArtPen& pen) { DrawSegment(pen, index); });
}

GameObject* TrackArt::MakeTile(Engine& engine, GameObject* parent, int index) {
    auto segment = Segment(engine, index);
    GameObject* tile = parent ? parent->CreateChild(ResourceName(index))
                              : engine.CreateObject(ResourceName(index));
    // The division drops any remainder, so the tile width must be a whole multiple of the segment
    // width. Parts sit 1024 apart but are 1032 wide, which gives the overlap.
    const int parts = static_cast<int>(G::kTileWidth / kSegmentWidth);
    for (int i = 0; i < parts; ++i) {
        GameObject* part = tile->CreateChild("Segment" + std::to_string(i));
        part->GetTransform().SetLocalPosition({static_cast<float>(i) * kSegmentWidth, 0});
        auto* r = part->AddComponent<SpriteRenderer>();
        r->sprite = segment;
        r->SetSortingOrder(G::kTrackOrder);
        r->raycastTarget = false;
    }
    return tile;
}

}  // namespace mw
