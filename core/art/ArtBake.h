#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/art/ArtDetail.h"
#include "core/art/ArtPen.h"
#include "engine/draw/Sprite.h"

namespace mw {

class Engine;

// Bakes one piece of race art into a sprite registered under its resource name, once per
// engine. Art is drawn in world units at `density` pixels per unit (about twice the size a
// 1080-pixel screen shows), or at what a smaller screen shows (ArtDetail), through a pen whose
// origin is the art's (originX, originY). The canvas has a margin around the art that is cropped
// away afterwards, so shapes may run over the edges (a tile's details continue on its neighbour)
// without touching the canvas border. Without a drawing renderer (logic-only runs) nothing is drawn
// and the sprite carries its size alone.
class ArtBake {
public:
    using Draw = std::function<void(ArtPen& pen)>;

    struct Sheet {
        std::string name;
        float width = 0.0f;  // world units at scale 1 (or at the scenery's scale 100)
        float height = 0.0f;
        float density = 1.0f;
        float pivotX = 0.5f;  // fraction of the size from the bottom left
        float pivotY = 0.0f;
        // World units per unit of object scale: 100 for scenery, whose scale values run near 100.
        float scaleUnit = 1.0f;
        // Art units at the canvas's bottom left.
        float originX = 0.0f;
        float originY = 0.0f;
        // Pixels per unit a 1080-pixel-high screen shows: the race camera's, or about 1 for
        // art in interface units.
        float shown1080 = ArtDetail::kRaceShown;
    };

    static std::shared_ptr<const Sprite> Get(Engine& engine, const Sheet& sheet, const Draw& draw);
};

}  // namespace mw
