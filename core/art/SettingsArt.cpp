/*
 * Bakes the settings sprites and adds them to the engine's registry under fixed names. The gear is
 * built point by point as two outlines filled together, while the tracks and knob are plain shapes
 * from the baker. The gear is added first and its presence stands for the whole set, so later
 * calls return early.
 */
#include "core/art/SettingsArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/art/ArtStyle.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

// A gear of eight teeth with a round hole, in the panel text colour.
void DrawGear(PixelCanvas& c, float s) {
    constexpr int kTeeth = 8;
    constexpr float kPi = 3.14159265f;
    // Coordinates are for the 96 by 96 size and grow with s; 48 is the middle.
    const Vec2 o{48.0f * s, 48.0f * s};
    const float outer = 40.0f * s, inner = 30.0f * s, hole = 13.0f * s;
    std::vector<Vec2> rim;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / kTeeth;
        // Half of a tooth's 45 degree share is 22.5, so the tip reaches about 10 degrees to either
        // side and the root about 21, leaving a narrow gap before the next tooth.
        const float half = kPi / kTeeth;
        // Each tooth: up the flank, across the top, down the flank, then the gap at the root.
        for (const auto& [angle, radius] :
             {std::pair{a - half * 0.95f, inner}, std::pair{a - half * 0.45f, outer},
              std::pair{a + half * 0.45f, outer}, std::pair{a + half * 0.95f, inner}}) {
            rim.push_back({o.x + std::cos(angle) * radius, o.y + std::sin(angle) * radius});
        }
    }
    std::vector<Vec2> centre;
    for (int i = 31; i >= 0; --i) {  // wound the other way: a hole
        const float a = static_cast<float>(i) * 2.0f * kPi / 32.0f;
        centre.push_back({o.x + std::cos(a) * hole, o.y + std::sin(a) * hole});
    }
    const std::vector<std::vector<Vec2>> shape = {rim, centre};
    c.FillContours(shape, ArtStyle::kText);
}

}  // namespace

void SettingsArt::Ensure(Engine& engine) {
    // Runs ahead of the sprites added here, so in an empty registry the money icons still get
    // indices 0 and 1.
    UiArt::Ensure(engine);
    SpriteRegistry& sprites = engine.Sprites();
    if (sprites.IndexOf(kGear) >= 0) {
        return;
    }
    ShapeBaker baker(engine.GetRenderer());
    sprites.Add(std::string(kGear), baker.Custom({96.0f, 96.0f}, DrawGear));
    // Half the height as radius makes the ends full half circles: 32 on the 64 high track, where
    // the 52 wide knob leaves 6 above and below.
    const float r = kTrackHeight / 2.0f;
    sprites.Add(std::string(kTrackOff),
                baker.RoundedRect({kTrackWidth, kTrackHeight}, r, ArtStyle::kNeutralPressed,
                                  ArtStyle::kPanelBorder, 3.0f));
    sprites.Add(std::string(kTrackOn),
                baker.RoundedRect({kTrackWidth, kTrackHeight}, r, ArtStyle::kPositive,
                                  ArtStyle::kPositivePressed, 3.0f));
    sprites.Add(std::string(kKnob), baker.Circle(kKnobSize / 2.0f, ArtStyle::kText,
                                                 Color(0.0f, 0.0f, 0.0f, 0.25f), 2.0f));
}

}  // namespace mw
