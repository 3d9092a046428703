#pragma once

#include "engine/core/Component.h"

namespace mw {

// A marker the scene attaches; it has no behaviour.
class CloseButtonFix : public Component {};

}  // namespace mw
