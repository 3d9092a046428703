#pragma once

#include <memory>

#include "engine/draw/Sprite.h"

namespace mw {

class Engine;
class GameObject;

// The finish: a chequered line across the racing surface and the winning post with its round
// judge's disc beside the far rail ("HD/finishline"); the sprite's origin is the line's centre
// at the bottom of the view, so the object sits at (raceLength x 180, 0).
class FinishLineArt {
public:
    static std::shared_ptr<const Sprite> Get(Engine& engine);
    // "FinishLine" under parent (null: a root), drawn on the track behind the hounds.
    static GameObject* Build(Engine& engine, GameObject* parent);
};

}  // namespace mw
