#pragma once

#include "engine/core/Affine.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;

// World placement of an object relative to its parent: position, rotation (degrees,
// counter-clockwise) and scale, y up. The world matrix is cached behind a dirty flag that
// changes here and in any ancestor raise.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec2 p);
    float LocalRotation() const { return rotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 s);

    // World position (the origin of this object in world units).
    Vec2 Position() const { return World().Apply({0, 0}); }
    void SetPosition(Vec2 world);
    const Affine& World() const;
    Vec2 TransformPoint(Vec2 local) const { return World().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return World().Inverse().Apply(world); }

    // Marks this transform and every descendant's stale.
    void MarkDirty();

private:
    GameObject& owner_;
    Vec2 position_;
    float rotation_ = 0.0f;
    Vec2 scale_{1.0f, 1.0f};
    mutable Affine world_;
    mutable bool dirty_ = true;
};

}  // namespace mw
