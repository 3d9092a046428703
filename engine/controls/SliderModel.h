#pragma once

namespace mw {

// A slider's value between a minimum and a maximum, optionally whole numbers, and its
// mapping to a point along the track.
class SliderModel {
public:
    // A reversed range is put the right way round; the value is brought inside.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    float Min() const { return min_; }
    float Max() const { return max_; }
    bool WholeNumbers() const { return whole_; }

    float Value() const { return value_; }
    // Clamped (and rounded for whole numbers); true when the value changed.
    bool SetValue(float value);
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float Normalized() const;
    bool SetNormalized(float t);
    // A pointer at `position` on a track from trackStart that is trackLength long.
    bool SetFromTrack(float position, float trackStart, float trackLength);

private:
    float Constrain(float v) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace mw
