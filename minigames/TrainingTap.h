#pragma once

#include "engine/draw/Graphic.h"
#include "engine/input/PointerHandlers.h"

namespace mw {

// The full-screen touch catcher of the training game: a press is one tap, and a finger held
// down stays one tap until it is lifted.
class TrainingTap : public Graphic, public PointerDownHandler, public PointerUpHandler {
public:
    bool pressing = false;

    void DrawGraphic(DrawContext&) override {}
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
};

}  // namespace mw
