#pragma once

#include "engine/math/Vec2.h"

namespace mw {

class GameObject;

// What a pointer handler is told. Positions are screen pixels (origin top left, y down).
struct PointerEventData {
    Vec2 position;              // where the pointer is now
    Vec2 pressPosition;         // where it went down
    Vec2 delta;                 // movement since the last event (drags)
    Vec2 scrollDelta;           // wheel steps, y positive away from the user
    int button = 0;             // 0 left, 1 right, 2 middle
    GameObject* hit = nullptr;  // the object the pointer is over (may be null)
    bool onInterface = false;   // the hit is an interface object
    Vec2 worldPosition;         // for world hits
};

}  // namespace mw
