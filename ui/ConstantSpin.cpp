/*
 * Adds spinAmount each frame and wraps with fmod, so the angle stays within 360 degrees of zero.
 */
#include "ui/ConstantSpin.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace mw {

void ConstantSpin::Update() {
    Transform& t = GetTransform();
    t.SetLocalRotation(std::fmod(t.LocalRotation() + spinAmount, 360.0f));
}

}  // namespace mw
