#pragma once

#include "engine/draw/Graphic.h"

namespace mw {

// A ring of dots whose brightness runs round once a second, centred in its rectangle.
class LoadingSpinner : public Graphic {
public:
    int dots = 12;
    float dotRadius = 9.0f;  // canvas units
    float turnsPerSecond = 1.0f;

    LoadingSpinner() { raycastTarget = false; }
    float Phase() const { return phase_; }
    void DrawGraphic(DrawContext& ctx) override;

protected:
    void Update() override;

private:
    float phase_ = 0.0f;
};

}  // namespace mw
