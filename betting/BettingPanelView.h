#pragma once

namespace mw {

class AmountPanel;
class BetAmountPanel;
class BettingPanel;
class BettingPanelRow;
class Canvas;
class Engine;
class GameObject;

// Builds the betting screens in the game's look on their own canvas ("BettingUI", under the
// message boxes): the betting panel with its header band, bet-type selectors, race card,
// hint and button bar; the stake panel; the amount picker. Every object is wired to its
// component, and the two row templates make the race card's rows.
class BettingPanelView {
public:
    static constexpr int kSortOrder = 450;
    static constexpr const char* kCanvas = "BettingUI";
    // A simple row narrower than this stacks its parts.
    static constexpr float kNarrowRow = 380.0f;
    static constexpr float kDetailedRowHeight = 132.0f;
    // The most height a simple row takes when there is room.
    static float MaxRowHeight(bool narrow) { return narrow ? 210.0f : 170.0f; }

    // Makes the canvas with all three panels (hidden) in the loaded scene.
    static Canvas* Build(Engine& engine);

    static BettingPanel* BuildBettingPanel(GameObject& parent);
    static BetAmountPanel* BuildBetAmountPanel(GameObject& parent);
    static AmountPanel* BuildAmountPanel(GameObject& parent);

    // The two row templates: a card for the grid and a wide line with the hound's form.
    static BettingPanelRow* MakeSimpleRow(GameObject& container);
    static BettingPanelRow* MakeDetailedRow(GameObject& container);

    // A simple row side by side (blanket, then name over odds) or, in a narrow card, stacked.
    static void ArrangeSimpleRow(BettingPanelRow& row, bool narrow);
    // A detailed row's columns for its width.
    static void ArrangeDetailedRow(BettingPanelRow& row, float width);
    // Sizes the betting panel's box for the screen and lets its layouts place the parts: the
    // box fills the screen less a margin, or on a tall screen only the height its card needs.
    static void Layout(BettingPanel& panel);
    // The betting panel's box at a scale, grown or shrunk about its centre.
    static void ScaleBox(GameObject& box, float scale);
    // Shows a stake or amount panel: its box fitted to the screen's width and scaled up from
    // 0.9 with a short ease-out back.
    static void PopOpen(GameObject& root, GameObject* box);
};

}  // namespace mw
