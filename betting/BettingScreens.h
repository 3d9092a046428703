#pragma once

namespace mw {

class Canvas;
class RaceScene;

// Puts the bet-slips panel, the results panel and the pass-or-fail pop-up on a canvas of
// their own over the race screen (below the message boxes) and plugs the results panel into
// the scene: it opens when the eighth hound crosses the line (held while the player is
// betting, HeldResults) and closes, silently, when the scene switches races.
class BettingScreens {
public:
    static constexpr int kSortOrder = 500;

    static Canvas* AddToRaceScene(RaceScene& scene);
};

}  // namespace mw
