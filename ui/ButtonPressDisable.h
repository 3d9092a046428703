#pragma once

#include "engine/core/Component.h"

namespace mw {

// A marker the scene attaches; it has no behaviour.
class ButtonPressDisable : public Component {};

}  // namespace mw
