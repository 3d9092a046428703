#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "betting/BettingSounds.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "ui/BackClosable.h"

namespace mw {

class BetSlipItem;
class CoinShower;
class GameObject;
class ScrollView;
class Text;

// The bet-slips panel: the player's uncollected bets as slips in a waterfall of columns.
class BettingSlips : public Component, public BackClosable {
public:
    static constexpr float kSlipWidth = 440.0f;
    static constexpr float kGap = 24.0f;

    static BettingSlips* current;
    static GameObject* go;

    // Makes one slip under the list (the slip template).
    std::function<GameObject*(GameObject& list)> slipTemplate;
    WeakRef<GameObject> list;  // the scroll view's content
    WeakRef<ScrollView> scroll;
    WeakRef<Text> emptyText;
    // Over the whole panel when a slip wins.
    WeakRef<CoinShower> coinShower;
    BettingSounds sounds;

    void Init();
    void Close();
    void CloseFromBack() override { Close(); }
    void Populate();
    // Places the slips in columns, each slip under the shortest column so far.
    void LayoutSlips();
    const std::vector<WeakRef<BetSlipItem>>& Slips() const { return slips_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RemoveSlips();

    std::vector<WeakRef<BetSlipItem>> slips_;
    float laidOutWidth_ = -1.0f;
};

}  // namespace mw
