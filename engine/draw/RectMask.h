#pragma once

#include "engine/core/Component.h"

namespace mw {

// Clips what is drawn under its object to its rectangle; pointer hits outside it do not reach
// the objects under it. Masks nest by intersection.
class RectMask : public Component {};

}  // namespace mw
