#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

namespace mw::testing {

// Visits an object and its shown descendants, parents first.
inline void WalkShown(GameObject& o, const std::function<void(GameObject&)>& visit) {
    if (!o.ActiveInHierarchy()) {
        return;
    }
    visit(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        WalkShown(*o.Child(i), visit);
    }
}

// Within half a unit: layouts place on fractions.
inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

}  // namespace mw::testing
