/*
 * Keeps a slider's value within its range and converts it to and from a fraction of the track.
 * Each change passes through Constrain, whether it comes from a value, a fraction, a pointer
 * position or new limits.
 */
#include "engine/controls/SliderModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mw {

void SliderModel::SetRange(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    min_ = min;
    max_ = max;
    value_ = Constrain(value_);
}

void SliderModel::SetWholeNumbers(bool whole) {
    whole_ = whole;
    value_ = Constrain(value_);
}

float SliderModel::Constrain(float v) const {
    // clamp would let NaN through, and since NaN differs from itself, each later SetValue would
    // report a change.
    if (std::isnan(v)) {
        v = min_;
    }
    v = std::clamp(v, min_, max_);
    if (whole_) {
        // Rounding can leave the range: with limits 0.5 and 3.5, a value of 3.5 rounds to 4 and is
        // brought back to 3.
        v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    }
    return v;
}

bool SliderModel::SetValue(float value) {
    float v = Constrain(value);
    if (v == value_) {
        return false;
    }
    value_ = v;
    return true;
}

float SliderModel::Normalized() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

bool SliderModel::SetNormalized(float t) {
    if (std::isnan(t)) {
        return false;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    return SetValue(min_ + (max_ - min_) * t);
}

bool SliderModel::SetFromTrack(float position, float trackStart, float trackLength) {
    // Written this way round so that NaN is turned away along with zero and negative lengths.
    if (!(trackLength > 0.0f)) {
        return false;
    }
    return SetNormalized((position - trackStart) / trackLength);
}

}  // namespace mw
