#pragma once

namespace mw {

class Canvas;
class Engine;
class GameObject;
class RaceChoiceListItem;

// Builds the race list (over the betting panel, below the results) and the race selection
// (over the hound detail), hidden until opened.
class RaceListView {
public:
    static constexpr int kListSortOrder = 480;
    static constexpr int kSelectionSortOrder = 560;
    static constexpr float kRowHeight = 112.0f;

    static Canvas* BuildRaceList(Engine& engine);
    static Canvas* BuildRaceSelection(Engine& engine);
    // One race row: number, name and action over distance, grade, going, time and the entered
    // icon, on a rounded panel in the status colour.
    static GameObject* BuildRow(GameObject& list);
    static RaceChoiceListItem* BuildChoice(GameObject& list);
};

}  // namespace mw
