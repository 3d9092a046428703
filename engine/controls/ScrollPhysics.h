#pragma once

namespace mw {

enum class ScrollMovement {
    Unrestricted,  // no edges
    Elastic,       // can be pulled past an edge, springs back
    Clamped,       // stops at the edges
};

// One axis of a scroll view. The offset is how far the content is scrolled: 0 shows its start,
// MaxOffset() its end. Dragging moves the offset directly (with a rubber band past the edges
// when elastic); releasing keeps the drag's speed and lets it decay; an elastic overshoot
// springs back in about `elasticity` seconds.
class ScrollPhysics {
public:
    struct Settings {
        ScrollMovement movement = ScrollMovement::Elastic;
        float elasticity = 0.1f;  // seconds to spring back
        bool inertia = true;
        float decelerationRate = 0.135f;  // fraction of speed left after one second
        float wheelStep = 60.0f;          // offset per wheel notch
    };

    ScrollPhysics() = default;
    explicit ScrollPhysics(Settings settings) : settings_(settings) {}

    Settings& GetSettings() { return settings_; }
    // Sizes along this axis; content smaller than the view cannot scroll.
    void SetSizes(float viewSize, float contentSize);
    float ViewSize() const { return view_; }
    float ContentSize() const { return content_; }
    float MaxOffset() const;

    float Offset() const { return offset_; }
    float Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }
    // 0 at the start, 1 at the end (0 when nothing scrolls).
    float Normalized() const;
    // Jumps (stopping any motion), within the edges unless unrestricted.
    void SetOffset(float offset);
    void SetNormalized(float t);

    void BeginDrag();
    // delta: how far the content should scroll, i.e. minus the pointer's move along the axis
    // in content direction.
    void DragBy(float delta);
    void EndDrag();
    // Wheel notches (positive scrolls toward the end); never leaves the edges.
    void Wheel(float notches);

    // Once per frame: measures the drag speed, or runs inertia and the spring.
    void Update(float dt);
    // Past an edge and not held: the spring will move it.
    bool OutOfBounds() const;
    // Still moving by itself.
    bool Moving() const;

private:
    float Overshoot(float offset) const;  // how far past the nearest edge (signed), 0 inside
    float RubberBand(float overshoot) const;
    void ApplyDragPosition();

    Settings settings_;
    float view_ = 0.0f;
    float content_ = 0.0f;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    float dragRaw_ = 0.0f;     // where the drag would put the offset without a rubber band
    float lastOffset_ = 0.0f;  // for the drag speed
};

}  // namespace mw
