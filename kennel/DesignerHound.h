#pragma once

#include <memory>

#include "core/art/HoundLook.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class RunnerData;
class UIImage;
struct HoundFrames;

// The hound of the dog designer, galloping on the spot in the colours being chosen: the same
// art as a hound on the track, its blanket number in the inverse of the blanket colour.
class DesignerHound : public Component {
public:
    // Gallop cycles a second: an easy canter.
    static constexpr float kCyclesPerSecond = 1.5f;

    WeakRef<UIImage> image;

    // The hound's three colours into the art, with the number 1 on its blanket.
    void ColorDog(const RunnerData& runner);
    const HoundLook& Look() const { return look_; }
    int Frame() const;

protected:
    void Update() override;

private:
    void Show();

    HoundLook look_;
    std::shared_ptr<HoundFrames> frames_;
    float cycle_ = 0.0f;
};

}  // namespace mw
