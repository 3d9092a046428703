#pragma once

namespace mw {

class Canvas;
class Engine;
class GameObject;
class TrainingMiniGame;

// Builds the training game over the race screen, hidden until a started training opens it.
class TrainingScreens {
public:
    // Above the betting screens, the race lists and the kennel and breeding screens it hides
    // (which may still open a panel of their own while the game runs), below the hound
    // selection and the message boxes.
    static constexpr int kSortOrder = 565;

    // The canvas "TrainingScreens" with the game (once per scene).
    static Canvas* Build(Engine& engine);
    static TrainingMiniGame* BuildTrainingMiniGame(GameObject& parent);
};

}  // namespace mw
