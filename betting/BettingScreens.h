#pragma once

namespace mw {

class Canvas;
class Engine;

// Puts the bet-slips panel, the results panel and the pass-or-fail pop-up on a canvas of
// their own over the race screen (below the message boxes), with the holder of the results of
// a race that finishes while the player is betting (HeldResults). The app's navigation opens
// them.
class BettingScreens {
public:
    static constexpr int kSortOrder = 500;

    static Canvas* Build(Engine& engine);
};

}  // namespace mw
