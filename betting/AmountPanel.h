#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "betting/AmountPicker.h"

namespace mw {

// A general amount picker in the stake panel's design (the shop's quantities): a title, a
// slider from 1 to what the cash or tokens allow, a number field and the total price. One per
// scene, reached through current.
class AmountPanel : public AmountPicker {
public:
    using Callback = std::function<void(int)>;

    static AmountPanel* current;
    static GameObject* go;

    WeakRef<Text> titleText;

    Callback callback;
    bool inTokens = false;
    int64_t top = 0;

    // multiplier is the price of one; max caps the amount (0: no cap).
    void Init(int multiplier, std::string title, Callback callback, int max, bool inTokens);
    void Confirmed();
    void Confirm() override { Confirmed(); }
    void Close(bool closedByAffirmative) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ShowTotal() override;
};

}  // namespace mw
