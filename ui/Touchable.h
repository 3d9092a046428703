#pragma once

#include "engine/draw/Text.h"

namespace mw {

// A text graphic without text, used as an invisible touch area.
class Touchable : public Text {
public:
    void DrawGraphic(DrawContext&) override {}
};

}  // namespace mw
