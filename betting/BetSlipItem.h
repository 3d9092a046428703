#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Color.h"

namespace mw {

class BetData;
class GameObject;
class Text;
class Graphic;

// One uncollected bet in the bet-slips panel. Tapping it settles the bet: a bet the locally
// drawn result shows lost is settled here, any other is asked of the server.
class BetSlipItem : public Component {
public:
    // A race pays this long after its start.
    static constexpr int64_t kPayDelay = 30;
    static constexpr float kTopArea = 84.0f;
    static constexpr float kLineHeight = 34.0f;
    static constexpr float kBottomArea = 104.0f;
    // The smallest type the slip uses (a long won amount shrinks down to it).
    static constexpr float kSmallestType = 22.0f;
    static constexpr Color kPaper = Color::FromRGB(0xFFF8E7);
    static constexpr Color kNotPaying = Color::FromRGB(0x888888);
    static constexpr Color kInk = Color::FromRGB(0x1E2A3A);
    static constexpr Color kSettledInk = Color::FromRGB(0x999999);
    static constexpr Color kLostColor = Color::FromRGB(0xCB202C);
    static constexpr Color kWonColor = Color::FromRGB(0xFFF86F);

    // The bet, by its key in the player's bets (the slip shows that record).
    int64_t betID = 0;

    WeakRef<Graphic> background;
    WeakRef<Text> headerText;
    WeakRef<Text> slipText;
    WeakRef<Text> resultLabel;
    WeakRef<GameObject> resultPlate;  // behind the label, shown with it
    WeakRef<Text> wonAmountText;
    WeakRef<GameObject> coinDisplay;

    // The player's bet, or null when it is gone.
    BetData* Bet() const;
    void Init();
    void Click();
    // Waiting for the server's answer (further taps do nothing).
    bool Asking() const { return asking_; }

private:
    void PayoutReturned(int64_t payout, bool rankup);
    void MarkLost(BetData& bet);
    void MarkWon(BetData& bet, int64_t payout, bool rankup);
    void SetInk(Color color);

    bool asking_ = false;
};

}  // namespace mw
