#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vec2.h"

namespace mw {

struct TweenState;

// A handle to a tween started by a TweenManager. Cheap to copy; stays valid (and readable)
// after the tween has finished, been replaced or stopped, when IsRunning() turns false.
// An empty handle reads as a stopped tween with zero values.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    // True once it reached its end, by time or by a completing stop.
    bool IsCompleted() const;
    explicit operator bool() const { return static_cast<bool>(state_); }

    uint64_t Owner() const;
    const std::string& Name() const;
    bool IsVector() const;

    float Elapsed() const;
    float Duration() const;
    // Elapsed over duration, 0..1 (1 for a zero-length tween).
    float Progress() const;

    // Float tweens; for a vector tween these read the x component.
    float From() const;
    float To() const;
    float Value() const;
    // Vector tweens; for a float tween the value sits in x.
    Vec2 FromVector() const;
    Vec2 ToVector() const;
    Vec2 VectorValue() const;

    bool operator==(const Tween& o) const { return state_ == o.state_; }

private:
    friend class TweenManager;
    std::shared_ptr<TweenState> state_;
};

}  // namespace mw
