#pragma once

#include <array>
#include <vector>

#include "core/art/HoundPose.h"
#include "engine/math/Vec2.h"

namespace mw {

// The hound's skeleton in one pose, in reference pixels of a 168 x 104 box (y down, facing
// right, paws on the ground line). The body is bent by moving and turning its rear and front
// halves; legs are solved from their joints to where their paws go.
struct HoundRig {
    static constexpr float kWidth = 168.0f;
    static constexpr float kHeight = 104.0f;
    static constexpr float kGround = 97.0f;

    struct Half {
        Vec2 pivot;          // where the rest pivot went
        float angle = 0.0f;  // radians, clockwise on screen
    };
    struct Leg {
        std::vector<Vec2> joints;  // from the body down to the paw
        Vec2 toe;                  // the front of the paw
        bool far = false;          // on the far side of the body (drawn behind it, darker)
    };

    Half rear;
    Half front;
    float neckAngle = 0.0f;   // the neck and head turned about the neck's base
    float headTilt = 0.0f;    // the head alone, about the top of the neck
    std::array<Leg, 4> legs;  // far fore, far hind, near hind, near fore
    std::vector<Vec2> tail;   // from the root to the tip

    // Rest positions of the two halves' pivots (the hip and the withers).
    static constexpr Vec2 kRestHip{56.0f, 46.0f};
    static constexpr Vec2 kRestShoulder{110.0f, 46.0f};
    static constexpr Vec2 kRestNeck{121.0f, 38.0f};
    static constexpr Vec2 kRestHead{137.0f, 22.0f};

    // A point of the body at rest, carried to this pose (rear and front halves blended
    // across the waist).
    Vec2 Body(Vec2 rest) const;
    // A point of the neck or head at rest, carried to this pose.
    Vec2 Neck(Vec2 rest) const;
    Vec2 Head(Vec2 rest) const;

    static HoundRig Gallop(int frame);  // frame 0..11 of the cycle
    static HoundRig Stand();
    static HoundRig Sit();
    static HoundRig For(HoundPose pose, int frame);
};

}  // namespace mw
