/*
 * Records the product's id, then runs the matching callback before ShowConfirm returns; an empty
 * callback is skipped.
 */
#include "engine/services/AutoStorePresenter.h"

namespace mw {

void AutoStorePresenter::ShowConfirm(const StoreProduct& product, std::function<void()> onConfirm,
                                     std::function<void()> onCancel) {
    asked_.push_back(product.id);
    if (confirm_) {
        if (onConfirm)
            onConfirm();
    } else if (onCancel) {
        onCancel();
    }
}

}  // namespace mw
