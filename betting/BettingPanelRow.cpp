/*
 * Reads and sets a row's tick through a weak reference, so a row whose toggle is gone counts as
 * unticked.
 */
#include "betting/BettingPanelRow.h"

#include "engine/controls/Toggle.h"

namespace mw {

bool BettingPanelRow::IsTicked() const {
    const mw::Toggle* t = tick.Get();
    return t && t->IsOn();
}

void BettingPanelRow::SetTicked(bool on) {
    if (mw::Toggle* t = tick.Get()) {
        t->SetIsOn(on, false);
    }
}

void BettingPanelRow::Toggle() {
    if (mw::Toggle* t = tick.Get()) {
        t->SetIsOn(!t->IsOn());
    }
}

}  // namespace mw
