/*
 * Paints the finish line and its winning post as one sprite and places it in the scene. Get
 * describes the sheet and supplies the drawing, and Build puts the sprite on a new object that
 * ignores pointers. Later shapes cover earlier ones, so the order of the pen calls matters.
 */
#include "race_view/art/FinishLineArt.h"

#include <algorithm>

#include "core/art/ArtBake.h"
#include "core/art/ArtPen.h"
#include "core/art/TrackGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace mw {

namespace {
constexpr float kX0 = -110, kX1 = 110, kY1 = 1480;
}

std::shared_ptr<const Sprite> FinishLineArt::Get(Engine& engine) {
    using G = TrackGeometry;
    // The pivot falls on the pen's x = 0, the middle of the line: 110 / 220 = 0.5 across, at the
    // bottom edge.
    ArtBake::Sheet sheet{"HD/finishline", kX1 - kX0, kY1, 1.3f, -kX0 / (kX1 - kX0), 0.0f};
    sheet.originX = kX0;
    return ArtBake::Get(engine, sheet, [](ArtPen& pen) {
        const Color white = Color::FromRGB(0xFFFFFF), ink = Color::FromRGB(0x1E2A3A);
        // Chequers across the surface, two squares wide.
        const float sq = 24;
        int row = 0;
        for (float y = G::kNearRail; y < G::kFarRail; y += sq, ++row) {
            // Cuts the last row off at the far rail when the surface is not a whole number of
            // squares deep.
            float top = std::min(y + sq, G::kFarRail);
            pen.Box(-sq, y, 0, top, row % 2 ? white : ink);
            pen.Box(0, y, sq, top, row % 2 ? ink : white);
        }
        // The winning post beside the far rail, with its disc, and a small one at the near rail.
        pen.Box(-6 + 8, G::kFarRail + 20, 10 + 8, 1290, Color(0, 0, 0, 0.2f));
        pen.Box(-10, G::kFarRail + 20, 10, 1300, white);
        pen.Box(4, G::kFarRail + 20, 10, 1300, Color::FromRGB(0xB9C6D2));
        // The disc reaches 1370 + 96 = 1466, just inside the sheet's height of 1480.
        pen.Circle(0, 1370, 96, ink);
        pen.Circle(0, 1370, 86, Color::FromRGB(0xFF3232));
        pen.Circle(0, 1370, 52, white);
        pen.Circle(0, 1370, 22, Color::FromRGB(0xFF3232));
        pen.Box(-10, 0, 10, G::kNearRail + 60, white);
        pen.Circle(0, G::kNearRail + 70, 24, Color::FromRGB(0xFF3232));
    });
}

GameObject* FinishLineArt::Build(Engine& engine, GameObject* parent) {
    GameObject* line =
        parent ? parent->CreateChild("FinishLine") : engine.CreateObject("FinishLine");
    auto* r = line->AddComponent<SpriteRenderer>();
    r->sprite = Get(engine);
    r->SetSortingOrder(TrackGeometry::kFinishOrder);
    r->raycastTarget = false;
    return line;
}

}  // namespace mw
