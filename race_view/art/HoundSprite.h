#pragma once

#include <memory>

#include "core/art/HoundLook.h"
#include "core/art/HoundPose.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;
class SpriteRenderer;
struct HoundFrames;

// Shows a hound on its object's SpriteRenderer in one of its poses, with the art for its look
// taken from the engine's hound art cache. In the gallop the cycle ("DogRunning") moves on with
// the distance the object covers, so the legs keep pace with the ground at any speed; `speed`
// scales that (0 holds the current frame).
class HoundSprite : public Component {
public:
    // World units of ground covered by one full gallop cycle at speed 1.
    static constexpr float kStrideUnits = 1100.0f;

    float speed = 0.0f;

    // A SpriteRenderer (with a material) and a HoundSprite on the object; returns the latter.
    static HoundSprite* AddTo(GameObject& object, const HoundLook& look = {});

    void SetLook(const HoundLook& look);
    const HoundLook& Look() const { return look_; }
    void SetPose(HoundPose pose);
    HoundPose Pose() const { return pose_; }
    // Position in the gallop cycle, 0..1 (wraps).
    void SetCycle(float cycle);
    float Cycle() const { return cycle_; }
    // The gallop frame shown for the current cycle position, 0..11.
    int Frame() const;

    SpriteRenderer* Renderer() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Show();

    HoundLook look_;
    HoundPose pose_ = HoundPose::Stand;
    float cycle_ = 0.0f;
    Vec2 lastPosition_;
    bool placed_ = false;
    std::shared_ptr<HoundFrames> frames_;
};

}  // namespace mw
