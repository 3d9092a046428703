#pragma once

#include <array>
#include <string_view>

namespace mw {

// The easing curves a tween can follow. Each maps progress 0..1 to 0..1 (back overshoots on
// the way; bounce touches 0 or 1 several times).
enum class Easing {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

inline constexpr std::array<Easing, 13> kAllEasings = {
    Easing::Linear,   Easing::QuadIn,     Easing::QuadOut,     Easing::QuadInOut, Easing::CubicIn,
    Easing::CubicOut, Easing::CubicInOut, Easing::BackIn,      Easing::BackOut,   Easing::BackInOut,
    Easing::BounceIn, Easing::BounceOut,  Easing::BounceInOut,
};

// The eased value at progress t; t is clamped to 0..1 first.
float Ease(Easing easing, float t);

std::string_view EasingName(Easing easing);

}  // namespace mw
