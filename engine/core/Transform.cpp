/*
 * Stores local placement and derives the world matrix on demand. Setters that really change a
 * value mark the subtree stale; World() later rebuilds through the parents and clears the flag.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace mw {

void Transform::SetLocalPosition(Vec2 p) {
    if (p == position_) {
        return;
    }
    position_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == rotation_) {
        return;
    }
    rotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec2 s) {
    if (s == scale_) {
        return;
    }
    scale_ = s;
    MarkDirty();
}

void Transform::SetPosition(Vec2 world) {
    GameObject* parent = owner_.Parent();
    // The world point goes through the inverse of the parent's matrix, because the stored position
    // is relative to the parent; a root's position is already in world units.
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(world) : world);
}

const Affine& Transform::World() const {
    if (dirty_) {
        Affine local = Affine::Make(position_, rotation_, scale_);
        GameObject* parent = owner_.Parent();
        // Asking the parent first refreshes stale ancestors, so a transform never turns clean
        // above a stale parent. MarkDirty's early return relies on this.
        world_ = parent ? parent->GetTransform().World() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::MarkDirty() {
    if (dirty_) {
        // Descendants were marked with us and have not been read since: nothing new below.
        return;
    }
    dirty_ = true;
    for (size_t i = 0; i < owner_.ChildCount(); ++i) {
        owner_.Child(i)->GetTransform().MarkDirty();
    }
}

}  // namespace mw
