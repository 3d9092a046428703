#pragma once

#include "engine/core/Component.h"

namespace mw {

// Turns its object by spinAmount degrees every frame it is shown (a rate of frames: 180
// degrees a second at 60 frames a second).
class ConstantSpin : public Component {
public:
    float spinAmount = 3;

protected:
    void Update() override;
};

}  // namespace mw
