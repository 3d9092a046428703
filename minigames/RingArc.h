#pragma once

#include "engine/draw/Graphic.h"

namespace mw {

// A band of a circle centred in its rectangle, from startDegrees (clockwise from 12 o'clock)
// for fillAmount of a full turn, clockwise: the training ring, its hit area and the marker.
// The band's middle line sits at `radius` of half the rectangle's smaller side.
class RingArc : public Graphic {
public:
    float startDegrees = 0.0f;
    float fillAmount = 1.0f;
    float radius = 0.905f;
    float thickness = 0.12f;

    RingArc() { raycastTarget = false; }

    // Where on the band's middle line an angle (degrees clockwise from 12 o'clock) lies, in
    // canvas units.
    Vec2 PointAt(float degrees) const;
    void DrawGraphic(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }
};

}  // namespace mw
