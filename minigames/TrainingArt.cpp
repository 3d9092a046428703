/*
 * Bakes the training game's sprites into the engine's registry under fixed names, so Ensure has to
 * run before the screen builder looks them up; the bar and the disc stay white and take their
 * colour from the images that use them.
 */
#include "minigames/TrainingArt.h"

#include <string>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/ArtStyle.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"

namespace mw {

namespace {

// A gold hand bell: loop, shoulders, flared skirt, rim and clapper, with a shine.
void Bell(ArtPen& p) {
    const Color gold = ArtStyle::kCoin;
    const Color rim = ArtStyle::kCoinRim;
    p.Circle(64, 116, 9, rim);
    p.Circle(64, 116, 4, gold);
    p.Poly({{40, 100}, {88, 100}, {96, 66}, {104, 34}, {116, 22}, {12, 22}, {24, 34}, {32, 66}},
           gold);
    p.Ellipse(64, 100, 24, 8, gold);
    p.RoundBox(8, 14, 120, 28, 7, rim);
    p.Circle(64, 10, 9, rim);
    p.Poly({{44, 92}, {52, 92}, {42, 40}, {34, 40}}, Color(1, 1, 1, 0.45f));
}

}  // namespace

void TrainingArt::Ensure(Engine& engine) {
    UiArt::Ensure(engine);
    // The bell's entry stands for all three pictures: the bar and the disc are added in the same
    // pass, so finding it skips them too.
    if (engine.Sprites().IndexOf(kBell) >= 0) {
        return;
    }
    ArtBake::Sheet sheet{std::string(kBell), 128, 128, 2.0f, 0.5f, 0.5f};
    sheet.shown1080 = 1.0f;
    ArtBake::Get(engine, sheet, Bell);
    ShapeBaker baker(engine.GetRenderer());
    engine.Sprites().Add(std::string(kBar), baker.RoundedRect({48, 48}, 14, Color::White()));
    engine.Sprites().Add(std::string(kDisc), baker.Circle(128, Color::White()));
}

}  // namespace mw
