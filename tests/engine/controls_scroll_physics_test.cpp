/*
 * Steps ScrollPhysics by hand, with no widgets or real clock, to fix how scrolling feels at and
 * between the edges. A view of 400 over content of 2000 gives offsets from 0 to 1600; values
 * outside that range are overshoot. Drags go through BeginDrag, DragBy and EndDrag, and Update
 * moves time on for throws and spring-back.
 */
#include <gtest/gtest.h>

#include "engine/controls/ScrollPhysics.h"

namespace mw {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Runs whole frames until the summed time reaches the given seconds, so 0.5 is about 30 updates.
void RunFor(ScrollPhysics& p, float seconds) {
    for (float t = 0.0f; t < seconds; t += kDt) {
        p.Update(kDt);
    }
}

ScrollPhysics Make(ScrollMovement movement) {
    ScrollPhysics::Settings s;
    s.movement = movement;
    ScrollPhysics p(s);
    p.SetSizes(400.0f, 2000.0f);  // 1600 to scroll
    return p;
}

// Drags at a steady speed for a few frames, then lets go.
void Fling(ScrollPhysics& p, float perFrame, int frames) {
    p.BeginDrag();
    for (int i = 0; i < frames; ++i) {
        p.DragBy(perFrame);
        // Updating after each move gives the physics a time for the distance, from which the
        // throw's speed follows once the drag ends.
        p.Update(kDt);
    }
    p.EndDrag();
}

TEST(ControlsScrollPhysics, DragMovesOneToOneInsideTheEdges) {
    ScrollPhysics p = Make(ScrollMovement::Elastic);
    p.BeginDrag();
    p.DragBy(150.0f);
    p.DragBy(-50.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 100.0f);
    EXPECT_FLOAT_EQ(p.MaxOffset(), 1600.0f);
    EXPECT_FLOAT_EQ(p.Normalized(), 100.0f / 1600.0f);
}

TEST(ControlsScrollPhysics, InertiaKeepsTheThrowAndDecays) {
    ScrollPhysics p = Make(ScrollMovement::Elastic);
    Fling(p, 10.0f, 10);  // 600 units a second
    float released = p.Offset();
    // Accepts 350 to 850, so the test fixes the size of the throw and not the exact way speed is
    // measured.
    EXPECT_NEAR(p.Velocity(), 600.0f, 250.0f);
    RunFor(p, 0.5f);
    float half = p.Offset() - released;
    EXPECT_GT(half, 50.0f);
    RunFor(p, 10.0f);
    EXPECT_FALSE(p.Moving());
    float total = p.Offset() - released;
    EXPECT_GT(total, half);
    EXPECT_LT(total, 600.0f);  // slower than the throw all the way

    ScrollPhysics::Settings s;
    s.inertia = false;
    ScrollPhysics still(s);
    still.SetSizes(400.0f, 2000.0f);
    Fling(still, 10.0f, 10);
    RunFor(still, 1.0f);
    // Ten moves of 10 make 100, and without inertia the following second adds nothing.
    EXPECT_FLOAT_EQ(still.Offset(), 100.0f);
}

TEST(ControlsScrollPhysics, ElasticEdgeStretchesLessThanThePullAndSpringsBack) {
    ScrollPhysics p = Make(ScrollMovement::Elastic);
    p.BeginDrag();
    p.DragBy(-300.0f);
    EXPECT_LT(p.Offset(), 0.0f);
    EXPECT_GT(p.Offset(), -300.0f);
    float stretched = p.Offset();
    // The pull now totals 600, yet the overshoot grows only a little further and stays short of
    // the 400 view.
    p.DragBy(-300.0f);
    EXPECT_LT(p.Offset(), stretched);
    EXPECT_GT(p.Offset(), -400.0f);  // never more than a view's length
    // Re-grabbing an overshoot leaves it where it is.
    p.EndDrag();
    // Read after EndDrag with no Update in between, so the spring has not yet moved the offset.
    float held = p.Offset();
    p.BeginDrag();
    p.DragBy(0.0f);
    EXPECT_NEAR(p.Offset(), held, 0.5f);
    p.EndDrag();
    EXPECT_TRUE(p.OutOfBounds());
    RunFor(p, 1.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 0.0f);
    EXPECT_FALSE(p.Moving());

    // Thrown past the far edge, it comes back to the far edge without going under it.
    ScrollPhysics q = Make(ScrollMovement::Elastic);
    // From 1500, five moves of 40 add up to 1700, which takes the drag past the edge at 1600
    // before it is released.
    q.SetOffset(1500.0f);
    Fling(q, 40.0f, 5);
    // Starts far above any offset so that the first sample replaces it.
    float lowest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        q.Update(kDt);
        lowest = std::min(lowest, q.Offset());
    }
    EXPECT_FLOAT_EQ(q.Offset(), 1600.0f);
    EXPECT_GE(lowest, 1600.0f);
}

TEST(ControlsScrollPhysics, ClampedAndUnrestrictedEdges) {
    ScrollPhysics c = Make(ScrollMovement::Clamped);
    c.BeginDrag();
    c.DragBy(-200.0f);
    EXPECT_FLOAT_EQ(c.Offset(), 0.0f);
    // The blocked part of the pull is not remembered: after -200 the offset is 0, so +50 gives 50
    // and not -150.
    c.DragBy(50.0f);  // pulling back responds at once
    EXPECT_FLOAT_EQ(c.Offset(), 50.0f);
    c.EndDrag();
    c.SetOffset(1550.0f);
    // 1550 plus five moves of 30 would be 1700, so the clamp at 1600 is reached during the drag
    // itself.
    Fling(c, 30.0f, 5);
    RunFor(c, 2.0f);
    EXPECT_FLOAT_EQ(c.Offset(), 1600.0f);

    ScrollPhysics u = Make(ScrollMovement::Unrestricted);
    u.BeginDrag();
    u.DragBy(-200.0f);
    EXPECT_FLOAT_EQ(u.Offset(), -200.0f);
}

TEST(ControlsScrollPhysics, WheelStepsStayInsideAndSmallContentDoesNotScroll) {
    ScrollPhysics p = Make(ScrollMovement::Elastic);
    // Two steps give 120, or 60 a step with the default settings. Ten steps back would reach -480
    // and stop at 0; a hundred forward would reach 6000 and stop at 1600.
    p.Wheel(2.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 120.0f);
    p.Wheel(-10.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 0.0f);
    p.Wheel(100.0f);
    EXPECT_FLOAT_EQ(p.Offset(), 1600.0f);

    ScrollPhysics small = Make(ScrollMovement::Elastic);
    // Content shorter than the view leaves a range of 0, not -300, and Normalized has to give 0
    // although there is no range to divide by.
    small.SetSizes(400.0f, 100.0f);
    small.Wheel(3.0f);
    EXPECT_FLOAT_EQ(small.Offset(), 0.0f);
    EXPECT_FLOAT_EQ(small.Normalized(), 0.0f);
    small.SetNormalized(1.0f);
    EXPECT_FLOAT_EQ(small.Offset(), 0.0f);
}

}  // namespace
}  // namespace mw
