/*
 * Models scrolling along one axis as an offset from 0 to MaxOffset, with drag, throw, wheel and
 * spring-back. The owner gives the lengths through SetSizes, brackets DragBy calls with BeginDrag
 * and EndDrag, and calls Update with the frame time. During a drag, dragRaw_ follows the pointer
 * without limits, offset_ is derived from it by the movement mode, and Update only measures speed;
 * after it, Update applies the throw or the spring. The paths that set the offset outright also
 * reset dragRaw_ and lastOffset_, so a jump is not later read as speed.
 */
#include "engine/controls/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace mw {

namespace {

// Critically damped spring toward target; velocity is updated in place.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target on the way back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

constexpr float kStopSpeed = 1.0f;  // units per second below which inertia ends

}  // namespace

void ScrollPhysics::SetSizes(float viewSize, float contentSize) {
    view_ = std::max(0.0f, viewSize);
    content_ = std::max(0.0f, contentSize);
    // Only Clamped is pulled in at once. Elastic may be left outside the new range, and Update
    // then springs it back.
    if (settings_.movement == ScrollMovement::Clamped) {
        offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    }
}

float ScrollPhysics::MaxOffset() const {
    return std::max(0.0f, content_ - view_);
}

float ScrollPhysics::Normalized() const {
    float max = MaxOffset();
    // Content that fits the view has no range, so this reports 0 instead of dividing by zero.
    return max > 0.0f ? offset_ / max : 0.0f;
}

void ScrollPhysics::SetOffset(float offset) {
    offset_ = settings_.movement == ScrollMovement::Unrestricted
                  ? offset
                  : std::clamp(offset, 0.0f, MaxOffset());
    velocity_ = 0.0f;
    dragRaw_ = lastOffset_ = offset_;
}

void ScrollPhysics::SetNormalized(float t) {
    SetOffset(std::clamp(t, 0.0f, 1.0f) * MaxOffset());
}

float ScrollPhysics::Overshoot(float offset) const {
    if (settings_.movement == ScrollMovement::Unrestricted) {
        return 0.0f;
    }
    // The result is signed: with a maximum of 500, an offset of -30 gives -30, 200 gives 0 and 540
    // gives 40.
    if (offset < 0.0f) {
        return offset;
    }
    float max = MaxOffset();
    return offset > max ? offset - max : 0.0f;
}

// The further it is pulled, the less it follows; never more than a view's length.
float ScrollPhysics::RubberBand(float over) const {
    if (view_ <= 0.0f) {
        return 0.0f;
    }
    // With a view of 400, a pull of 200 past the edge gives k = 1 - 1 / 1.275 = 0.216, so the
    // content follows by about 86.
    float k = 1.0f - 1.0f / (std::fabs(over) * 0.55f / view_ + 1.0f);
    return std::copysign(k * view_, over);
}

void ScrollPhysics::BeginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
    // Grabbing an overshoot keeps it where it is: undo the band to find the raw position.
    float over = Overshoot(offset_);
    dragRaw_ = offset_;
    if (over != 0.0f && settings_.movement == ScrollMovement::Elastic && view_ > 0.0f) {
        // The inverse of RubberBand: about 86 shown in a view of 400 goes back to a raw 200. The
        // cap keeps 1 - k above zero.
        float k = std::min(std::fabs(over) / view_, 0.999f);
        float raw = (1.0f / (1.0f - k) - 1.0f) * view_ / 0.55f;
        dragRaw_ = offset_ - over + std::copysign(raw, over);
    }
    lastOffset_ = offset_;
}

void ScrollPhysics::DragBy(float delta) {
    if (!dragging_) {
        return;
    }
    dragRaw_ += delta;
    ApplyDragPosition();
}

void ScrollPhysics::ApplyDragPosition() {
    float over = Overshoot(dragRaw_);
    switch (settings_.movement) {
        case ScrollMovement::Unrestricted:
            offset_ = dragRaw_;
            break;
        case ScrollMovement::Clamped:
            offset_ = std::clamp(dragRaw_, 0.0f, MaxOffset());
            dragRaw_ = offset_;  // pulling back from an edge responds at once
            break;
        case ScrollMovement::Elastic:
            // dragRaw_ - over is the edge itself, to which the damped part is added; within the
            // range both terms are zero.
            offset_ = dragRaw_ - over + RubberBand(over);
            break;
    }
}

void ScrollPhysics::EndDrag() {
    dragging_ = false;
    // With inertia the measured speed is kept, for Update to carry on as the throw.
    if (!settings_.inertia) {
        velocity_ = 0.0f;
    }
}

void ScrollPhysics::Wheel(float notches) {
    velocity_ = 0.0f;
    float target = offset_ + notches * settings_.wheelStep;
    // Elastic is clamped here too, so the wheel stops at the edge and does not bounce.
    offset_ = settings_.movement == ScrollMovement::Unrestricted
                  ? target
                  : std::clamp(target, 0.0f, MaxOffset());
    dragRaw_ = lastOffset_ = offset_;
}

bool ScrollPhysics::OutOfBounds() const {
    return !dragging_ && Overshoot(offset_) != 0.0f;
}

bool ScrollPhysics::Moving() const {
    return !dragging_ && (velocity_ != 0.0f || OutOfBounds());
}

void ScrollPhysics::Update(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (dragging_) {
        // Smoothed so that one jerky frame does not decide the throw.
        float measured = (offset_ - lastOffset_) / dt;
        // At 60 frames a second each frame moves the speed a sixth of the way to the measured one:
        // from 0, a measured 600 gives 100. The cap stops frames over 0.1 s from going past it.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        lastOffset_ = offset_;
        return;
    }
    float over = Overshoot(offset_);
    if (over != 0.0f && settings_.movement == ScrollMovement::Elastic) {
        float edge = offset_ - over;
        offset_ = SmoothDamp(offset_, edge, velocity_, settings_.elasticity, dt);
        // The spring closes in ever more slowly, so the last fraction is snapped; otherwise Moving
        // would stay true for longer.
        if (std::fabs(offset_ - edge) < 0.01f) {
            offset_ = edge;
            velocity_ = 0.0f;
        }
    } else if (velocity_ != 0.0f) {
        if (!settings_.inertia) {
            velocity_ = 0.0f;
        } else {
            // The rate is what remains after one second, whatever the frame rate: 0.25 leaves half
            // the speed after 0.5 s, in one step or many.
            velocity_ *= std::pow(settings_.decelerationRate, dt);
            if (std::fabs(velocity_) < kStopSpeed) {
                velocity_ = 0.0f;
            }
            offset_ += velocity_ * dt;
            // Only Clamped stops dead at an edge. Elastic runs past it with its speed, and the
            // spring branch takes over on the next update.
            if (settings_.movement == ScrollMovement::Clamped) {
                float clamped = std::clamp(offset_, 0.0f, MaxOffset());
                if (clamped != offset_) {
                    offset_ = clamped;
                    velocity_ = 0.0f;
                }
            }
        }
    }
    dragRaw_ = lastOffset_ = offset_;
}

}  // namespace mw
