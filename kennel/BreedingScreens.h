#pragma once

namespace mw {

class Canvas;
class DogSelect;
class Engine;
class GameObject;

// Builds the breeding screens over the hound profiles, hidden until opened: the stud browser
// with its card and the family view of a bred hound.
class BreedingScreens {
public:
    // Above the kennel screens, below the message boxes.
    static constexpr int kSortOrder = 560;
    static constexpr float kCardWidth = 500.0f;
    static constexpr float kCardHeight = 640.0f;
    static constexpr float kFamilyCardWidth = 230.0f;
    static constexpr float kFamilyCardHeight = 330.0f;

    // The canvas "BreedingScreens" with both panels (once per scene).
    static Canvas* Build(Engine& engine);
    static void BuildBreedingPanel(GameObject& parent);
    static void BuildRunnerDNA(GameObject& parent);
    // One card of the family view, captioned ("MOTHER", ...).
    static DogSelect* BuildFamilyCard(GameObject& parent, const char* name, const char* caption);
};

}  // namespace mw
