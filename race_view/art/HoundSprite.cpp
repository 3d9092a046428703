/*
 * Keeps a hound's picture in step with its look, pose and place in the gallop. SetLook fetches the
 * frames, SetPose and SetCycle change which one applies, and they all end in Show, which puts it
 * on the renderer. LateUpdate drives the cycle from the distance moved since the frame before.
 */
#include "race_view/art/HoundSprite.h"

#include <cmath>

#include "core/art/HoundArtCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Material.h"
#include "engine/draw/SpriteRenderer.h"

namespace mw {

HoundSprite* HoundSprite::AddTo(GameObject& object, const HoundLook& look) {
    auto* renderer = object.GetComponent<SpriteRenderer>();
    if (!renderer) {
        renderer = object.AddComponent<SpriteRenderer>();
        // Hounds are watched, not tapped: they never take a pointer meant for what is behind.
        renderer->raycastTarget = false;
    }
    if (!renderer->material) {
        renderer->material = std::make_shared<Material>();
    }
    auto* hound = object.AddComponent<HoundSprite>();
    hound->SetLook(look);
    return hound;
}

SpriteRenderer* HoundSprite::Renderer() const {
    return Owner().GetComponent<SpriteRenderer>();
}

void HoundSprite::Awake() {
    Show();
}

void HoundSprite::SetLook(const HoundLook& look) {
    // The check on frames_ matters for a new component: its default look may equal the one asked
    // for while no art has been fetched yet.
    if (frames_ && look == look_) {
        return;
    }
    look_ = look;
    frames_ = HoundArtCache::For(GetEngine()).Get(look_);
    Show();
}

void HoundSprite::SetPose(HoundPose pose) {
    pose_ = pose;
    // Makes the next LateUpdate only record the position, so ground covered before the pose change
    // does not turn the legs.
    placed_ = false;
    Show();
}

void HoundSprite::SetCycle(float cycle) {
    cycle_ = cycle - std::floor(cycle);
    Show();
}

int HoundSprite::Frame() const {
    const int frame = static_cast<int>(cycle_ * HoundArt::kGallopFrames);
    // A tiny negative cycle can round to exactly 1 when wrapped, which would give frame 12.
    return frame >= HoundArt::kGallopFrames ? HoundArt::kGallopFrames - 1 : frame;
}

void HoundSprite::LateUpdate() {
    // After the tweens have moved the hound: the legs turn over with the ground covered.
    const Vec2 now = GetTransform().Position();
    if (pose_ == HoundPose::Gallop && placed_ && speed != 0.0f) {
        const float moved = std::fabs(now.x - lastPosition_.x);
        // At speed 1, 275 units add 275 / 1100 = 0.25 of a cycle, which is three frames of twelve.
        // Moving left also turns the legs forwards, and vertical movement does not count.
        if (moved > 0.0f) {
            SetCycle(cycle_ + speed * moved / kStrideUnits);
        }
    }
    lastPosition_ = now;
    placed_ = true;
}

void HoundSprite::Show() {
    SpriteRenderer* renderer = Renderer();
    if (!renderer || !frames_) {
        return;
    }
    renderer->sprite = HoundArtCache::For(GetEngine()).Picture(*frames_, pose_, Frame());
}

}  // namespace mw
