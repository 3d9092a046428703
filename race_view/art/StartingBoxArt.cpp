#include "race_view/art/StartingBoxArt.h"

#include <algorithm>
#include <string>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/ArtText.h"
#include "core/art/TrackGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace mw {

namespace {

constexpr Color kWood = Color::FromRGB(0xA8703A);
constexpr Color kWoodDark = Color::FromRGB(0x6E4423);
constexpr Color kSteel = Color::FromRGB(0x3A4E66);
constexpr Color kSteelDark = Color::FromRGB(0x2C3E55);
constexpr Color kWhite = Color::FromRGB(0xFFFFFF);

// A stall around its hound position (the hound's feet, under its withers), in units relative
// to it: the hound stands about 280 long and 130 high, nose forward.
constexpr float kRear = -225, kFront = 125, kFloor = -24, kRoof = 150;
// The gate stays below the feet of the hound in the box above (88 units higher).
constexpr float kGateTop = 84;

// The back covers every stall: world x 80..620, y 160..1160.
constexpr float kBackX0 = 80, kBackX1 = 620, kBackY0 = 160, kBackY1 = 1160;

// Traditional saddle-cloth colours for the box numbers: plate and digit.
struct Plate {
    Color plate, digit;
};
Plate PlateOf(int box) {
    static constexpr Plate kPlates[8] = {
        {Color::FromRGB(0xD9302C), kWhite},
        {Color::FromRGB(0x1F4FA8), kWhite},
        {Color::FromRGB(0xFFFFFF), Color::FromRGB(0x1E2A3A)},
        {Color::FromRGB(0x1E2A3A), kWhite},
        {Color::FromRGB(0xF5C542), Color::FromRGB(0x1E2A3A)},
        {Color::FromRGB(0x2E8B3D), kWhite},
        {Color::FromRGB(0xFF7A1A), Color::FromRGB(0x1E2A3A)},
        {Color::FromRGB(0xE85AA0), kWhite},
    };
    return kPlates[std::clamp(box, 1, 8) - 1];
}

}  // namespace

Vec2 StartingBoxArt::BoxPosition(int box) {
    const float i = static_cast<float>(std::clamp(box, 1, kBoxes) - 1);
    return {368.0f - 25.0f * i, 920.0f - 88.0f * i};
}

int StartingBoxArt::GateOrder(int box) {
    return 2 + 3 * (std::clamp(box, 1, kBoxes) - 1);
}

std::shared_ptr<const Sprite> StartingBoxArt::Back(Engine& engine, int background) {
    background = std::clamp(background, 0, 2);
    ArtBake::Sheet sheet{"HD/barrier-back" + std::to_string(background),
                         kBackX1 - kBackX0,
                         kBackY1 - kBackY0,
                         1.3f,
                         -kBackX0 / (kBackX1 - kBackX0),
                         -kBackY0 / (kBackY1 - kBackY0)};
    sheet.originX = kBackX0;
    sheet.originY = kBackY0;
    return ArtBake::Get(engine, sheet, [background](ArtPen& pen) {
        // The mat under the stalls matches the surface: sand, turf or the moor's darker sand.
        const Color floor = background == 1 ? Color::FromRGB(0x3F8533) : Color::FromRGB(0xB98F58);
        for (int box = 1; box <= kBoxes; ++box) {
            Vec2 p = BoxPosition(box);
            pen.Box(p.x + kRear, p.y + kFloor, p.x + kFront, p.y + kFloor + 26, floor);
            pen.Box(p.x + kRear, p.y + kFloor + 26, p.x + kFront, p.y + kRoof,
                    pen.VGrad(p.y + kRoof, kWoodDark, p.y + kFloor, Color::FromRGB(0x54331A)));
            for (float x = p.x + kRear + 30; x < p.x + kFront; x += 46) {
                pen.Box(x, p.y + kFloor + 26, x + 4, p.y + kRoof, Color(0, 0, 0, 0.2f));
            }
            pen.Box(p.x + kRear, p.y + kRoof - 16, p.x + kFront, p.y + kRoof, kWood);
            // Posts and the roof beam with its accent edge.
            pen.Box(p.x + kRear - 8, p.y + kFloor, p.x + kRear + 14, p.y + kRoof + 20, kSteelDark);
            pen.Box(p.x + kFront - 14, p.y + kFloor, p.x + kFront + 22, p.y + kRoof + 20,
                    kSteelDark);
            pen.RoundBox(p.x + kRear - 20, p.y + kRoof - 6, p.x + kFront + 30, p.y + kRoof + 40, 8,
                         kSteel);
            pen.Box(p.x + kRear - 20, p.y + kRoof + 32, p.x + kFront + 30, p.y + kRoof + 40,
                    Color::FromRGB(0xFFB000));
        }
    });
}

std::shared_ptr<const Sprite> StartingBoxArt::Gate(Engine& engine, int box) {
    box = std::clamp(box, 1, kBoxes);
    // Only what stands in front of the hound: the barred gate and its number board, low
    // enough to leave the hound of the box above in view.
    const float x0 = kFront - 20, x1 = kFront + 100, y0 = kFloor, y1 = kGateTop + 10;
    ArtBake::Sheet sheet{"HD/box-gate" + std::to_string(box),
                         x1 - x0,
                         y1 - y0,
                         1.3f,
                         -x0 / (x1 - x0),
                         -y0 / (y1 - y0)};
    sheet.originX = x0;
    sheet.originY = y0;
    return ArtBake::Get(engine, sheet, [&engine, box](ArtPen& pen) {
        pen.Box(kFront - 14, kFloor, kFront + 22, kGateTop + 10, kSteelDark);
        pen.Box(kFront - 10, kFloor, kFront + 4, kGateTop + 10, kSteel);
        for (float y = kFloor + 22; y < kGateTop; y += 28) {
            pen.Box(kFront - 2, y, kFront + 24, y + 7, kWhite);
        }
        pen.Line(kFront + 8, kFloor + 16, kFront + 8, kGateTop - 4, 6, kWhite);
        const Plate plate = PlateOf(box);
        const float cx = kFront + 62, cy = kFloor + 58;
        pen.Box(kFront + 20, cy - 4, cx - 20, cy + 4, kSteelDark);
        pen.RoundBox(cx - 30, cy - 27, cx + 30, cy + 27, 8, Color(0, 0, 0, 0.3f));
        pen.RoundBox(cx - 28, cy - 25, cx + 28, cy + 25, 7, plate.plate);
        ArtText::Centred(pen, engine.Fonts(), std::to_string(box), cx, cy, 32, plate.digit);
    });
}

GameObject* StartingBoxArt::Build(Engine& engine, GameObject* parent, int background) {
    GameObject* barrier =
        parent ? parent->CreateChild("StartingBarrier") : engine.CreateObject("StartingBarrier");
    auto* back = barrier->CreateChild("Back")->AddComponent<SpriteRenderer>();
    back->sprite = Back(engine, background);
    back->SetSortingOrder(TrackGeometry::kBarrierBackOrder);
    back->raycastTarget = false;
    for (int box = 1; box <= kBoxes; ++box) {
        GameObject* gate = barrier->CreateChild("Gate" + std::to_string(box));
        gate->GetTransform().SetLocalPosition(BoxPosition(box));
        auto* r = gate->AddComponent<SpriteRenderer>();
        r->sprite = Gate(engine, box);
        r->SetSortingOrder(GateOrder(box));
        r->raycastTarget = false;
    }
    return barrier;
}

}  // namespace mw
