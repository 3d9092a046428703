#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "betting/AmountPicker.h"

namespace mw {

// The stake of a bet: a slider and a number field for the stake per combination between the
// smallest stake for the player's cash and the most the cash and bet limit allow, the total
// for all combinations and the rank's bet limit. One per scene, reached through current.
class BetAmountPanel : public AmountPicker {
public:
    static BetAmountPanel* current;
    static GameObject* go;

    WeakRef<Text> headingText;
    WeakRef<Text> rankText;
    WeakRef<Text> noteText;  // why the typed stake cannot be placed

    int64_t smallestStake = 0;
    int64_t largestStake = 0;

    void Init(int multiplier, std::string selection);
    void MakeBet();
    void Confirm() override { MakeBet(); }
    void Close(bool closedByAffirmative) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void ShowTotal() override;
};

}  // namespace mw
