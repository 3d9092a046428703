#pragma once

#include <memory>

#include "betting/DogSelectItem.h"
#include "engine/core/Trackable.h"

namespace mw {

class Toggle;

// One hound of the race card as a tickable row (in the detailed form with its owner, weight
// and form). Row n is box n.
class BettingPanelRow : public DogSelectItem {
public:
    WeakRef<mw::Toggle> tick;

    bool IsTicked() const;
    void SetTicked(bool on);
    void Toggle() override;
};

}  // namespace mw
