#pragma once

namespace mw {

class Canvas;
class DogSelect;
class Engine;
class GameObject;

// Builds the hound selection screen over the race list and the kennel screens, hidden until
// opened, with its card templates.
class RunnerSelectionView {
public:
    static constexpr int kSortOrder = 570;
    static constexpr float kCardWidth = 300.0f;
    static constexpr float kCardHeight = 410.0f;
    static constexpr float kDetailedCardHeight = 580.0f;

    static Canvas* Build(Engine& engine);
    // Portrait, blanket and name with grade, energy and happiness.
    static DogSelect* BuildCard(GameObject& parent);
    // The same card with the owner, weight and strength and endurance, for the confirmation box.
    static DogSelect* BuildConfirmCard(GameObject& parent);
};

}  // namespace mw
