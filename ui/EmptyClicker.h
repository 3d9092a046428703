#pragma once

#include "engine/draw/Graphic.h"

namespace mw {

// An invisible touch area: a graphic that draws nothing but takes pointer hits in its
// rectangle.
class EmptyClicker : public Graphic {
public:
    void DrawGraphic(DrawContext&) override {}
};

}  // namespace mw
