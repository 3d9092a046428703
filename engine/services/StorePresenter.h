#pragma once

#include <functional>

#include "engine/services/Store.h"

namespace mw {

// Shows the store's purchase confirmation ("Buy X for $0.99?") and reports the player's answer
// by calling exactly one of the two actions, now or on a later frame.
class StorePresenter {
public:
    virtual ~StorePresenter() = default;
    virtual void ShowConfirm(const StoreProduct& product, std::function<void()> onConfirm,
                             std::function<void()> onCancel) = 0;
};

}  // namespace mw
