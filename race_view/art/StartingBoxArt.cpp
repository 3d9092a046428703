#include "race_view/art/StartingBoxArt.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "race_view/art/ArtBake.h"
#include "race_view/art/ArtPen.h"
#include "race_view/art/ArtText.h"
#include "race_view/art/TrackGeometry.h"

namespace mw {

namespace {

constexpr Color kWood = Color::FromRGB(0xA8703A);
constexpr Color kWoodDark = Color::FromRGB(0x6E4423);
constexpr Color kSteel = Color::FromRGB(0x3A4E66);
constexpr Color kSteelDark = Color::FromRGB(0x2C3E55);
constexpr Color kWhite = Color::FromRGB(0xFFFFFF);

// A stall around its hound position, in units relative to it.
constexpr float kRear = -250, kFront = 215, kFloor = -70, kRoof = 215;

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
    ArtBake::Spec spec{"HD/barrier-back" + std::to_string(background),
                       kBackX1 - kBackX0,
                       kBackY1 - kBackY0,
                       1.3f,
                       -kBackX0 / (kBackX1 - kBackX0),
                       -kBackY0 / (kBackY1 - kBackY0)};
    spec.originX = kBackX0;
    spec.originY = kBackY0;
    return ArtBake::Get(engine, spec, [background](ArtPen& pen) {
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
        }
    });
}

std::shared_ptr<const Sprite> StartingBoxArt::Gate(Engine& engine, int box) {
    box = std::clamp(box, 1, kBoxes);
    const float w = kFront + 30 - (kRear - 20), h = kRoof + 40 - kFloor;
    ArtBake::Spec spec{
        "HD/box-gate" + std::to_string(box), w, h, 1.3f, -(kRear - 20) / w, -kFloor / h};
    spec.originX = kRear - 20;
    spec.originY = kFloor;
    return ArtBake::Get(engine, spec, [&engine, box](ArtPen& pen) {
        // Rear and front posts, the roof beam, and the barred gate at the front.
        pen.Box(kRear - 8, kFloor, kRear + 14, kRoof + 20, kSteelDark);
        pen.Box(kFront - 14, kFloor, kFront + 22, kRoof + 20, kSteelDark);
        pen.Box(kFront - 10, kFloor, kFront + 4, kRoof + 20, kSteel);
        for (float y = kFloor + 30; y < kRoof - 10; y += 34) {
            pen.Box(kFront - 2, y, kFront + 24, y + 8, kWhite);
        }
        pen.Line(kFront + 8, kFloor + 20, kFront + 8, kRoof - 10, 6, kWhite);
        pen.RoundBox(kRear - 20, kRoof - 6, kFront + 30, kRoof + 40, 8, kSteel);
        pen.Box(kRear - 20, kRoof - 6, kFront + 30, kRoof + 4, kSteelDark);
        pen.Box(kRear - 20, kRoof + 32, kFront + 30, kRoof + 40, Color::FromRGB(0xFFB000));
        const Plate plate = PlateOf(box);
        const float cx = kFront - 60, cy = kRoof + 17;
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
