#pragma once

#include <memory>

#include "engine/draw/Sprite.h"
#include "engine/math/Vec2.h"

namespace mw {

class Engine;
class GameObject;

// The starting boxes: eight stalls in a staircase, one per hound position. The back (stall
// walls, posts and roof beams, behind every hound; one per track background, "HD/barrier-back0"
// to 2) and one front gate per stall ("HD/box-gate1" to 8, the barred gate with the box
// number), drawn just above its own hound and below the next one.
class StartingBoxArt {
public:
    static constexpr int kBoxes = 8;

    // Where the hound of box n (1..8) stands: (368 - 25 i, 920 - 88 i), i = n - 1.
    static Vec2 BoxPosition(int box);
    // The sorting order of a box's gate: above its hound (1 + 3 i), below the next.
    static int GateOrder(int box);

    static std::shared_ptr<const Sprite> Back(Engine& engine, int background);
    static std::shared_ptr<const Sprite> Gate(Engine& engine, int box);

    // "StartingBarrier" under parent (null: a root) at the world origin, with "Back" (its
    // SpriteRenderer is the barrier's back sprite, set per background) and "Gate1".."Gate8".
    static GameObject* Build(Engine& engine, GameObject* parent, int background = 0);
};

}  // namespace mw
