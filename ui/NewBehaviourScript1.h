#pragma once

#include "engine/core/Component.h"

namespace mw {

// A marker the scene attaches; it has no behaviour.
class NewBehaviourScript1 : public Component {};

}  // namespace mw
