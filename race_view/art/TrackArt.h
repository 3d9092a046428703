#pragma once

#include <memory>
#include <string>

#include "engine/draw/Sprite.h"

namespace mw {

class Engine;
class GameObject;

// The three track backgrounds ("HD/racetrack0" to "HD/racetrack2"): the racing surface between
// its two white rails, the field behind it and a hazy skyline, from the bottom of the view up
// to TrackGeometry::kTileHeight. 0 is a sand track in parkland, 1 a striped turf course in
// rolling country, 2 a sand track on a highland moor. A tile is 4096 units wide, built from
// four seamless 1024-unit segments so the texture stays small.
class TrackArt {
public:
    static constexpr int kBackgrounds = 3;
    static constexpr float kSegmentWidth = 1024.0f;
    static constexpr float kDensity = 1.0f;  // pixels per world unit

    static std::string ResourceName(int index);
    // The baked segment of a background (index clamped to 0..2).
    static std::shared_ptr<const Sprite> Segment(Engine& engine, int index);
    // A copy of a background tile under parent, left edge at the object's origin; the object
    // is named after the resource.
    static GameObject* MakeTile(Engine& engine, GameObject* parent, int index);
};

}  // namespace mw
