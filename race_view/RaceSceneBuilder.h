#pragma once

namespace mw {

class Engine;
class RaceScene;

// Builds the race scene's objects: the camera, the ground strip, the scenery container, the
// starting boxes, the finish line, the rain and the hounds' parent in the world; over them the
// interface with the navigation bar (cash, tokens, player name and rank, the wheel and
// fast-forward buttons), the race information, the news ticker, the countdown, the box list,
// the rank-up particles and the screen transition. Returns the scene's component.
class RaceSceneBuilder {
public:
    static RaceScene* Build(Engine& engine);
};

}  // namespace mw
