#pragma once

namespace mw {

class BettingSlips;
class GameObject;

// The look of the bet-slips panel and of one slip.
class BetSlipsView {
public:
    // The hidden panel "BettingSlips" under parent, wired to its component.
    static BettingSlips* Build(GameObject& parent);
    // One slip (the panel's template): paper, header, text, result label, won amount, coins.
    static GameObject* BuildSlip(GameObject& list);
};

}  // namespace mw
