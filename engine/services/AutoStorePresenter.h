#pragma once

#include <string>
#include <vector>

#include "engine/services/StorePresenter.h"

namespace mw {

// Answers every confirmation at once, as told (the --store flag's cancel answers "no").
// Remembers the products it was asked about.
class AutoStorePresenter : public StorePresenter {
public:
    explicit AutoStorePresenter(bool confirm) : confirm_(confirm) {}
    void ShowConfirm(const StoreProduct& product, std::function<void()> onConfirm,
                     std::function<void()> onCancel) override;
    const std::vector<std::string>& Asked() const { return asked_; }

private:
    bool confirm_;
    std::vector<std::string> asked_;
};

}  // namespace mw
