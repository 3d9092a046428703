#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace mw {

// Hides its object when it is created (objects laid out in the scene but shown later).
class HideOnAwake : public Component {
protected:
    void Awake() override { Owner().SetActive(false); }
};

}  // namespace mw
