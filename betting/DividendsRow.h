#pragma once

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class Text;

// The results list's row of a public race: the exacta and trifecta dividends beside the big
// bets, or, when the list is too narrow for both side by side, the dividends above the big
// bets, each at the height its text needs.
class DividendsRow : public Component {
public:
    static constexpr float kHeight = 128.0f;
    // The big bets need this much width beside the dividends, or they go below them.
    static constexpr float kMinBigBets = 420.0f;

    WeakRef<GameObject> exoticsBox;
    WeakRef<GameObject> bigBetsBox;
    WeakRef<Text> exotics;
    WeakRef<Text> bigBets;

    // Arranges the two boxes for the row's current width and sets the row's height.
    void Arrange();
};

}  // namespace mw
