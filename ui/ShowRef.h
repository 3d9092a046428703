#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Trackable.h"

namespace mw {

// Shows or hides what a reference points at (an object, or a component's object), if it lives.
template <class T>
void ShowRef(const WeakRef<T>& ref, bool shown) {
    if (T* t = ref.Get()) {
        if constexpr (std::is_same_v<T, GameObject>) {
            t->SetActive(shown);
        } else {
            t->Owner().SetActive(shown);
        }
    }
}

}  // namespace mw
