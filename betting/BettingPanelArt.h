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
class BettingPanelArt {
public:
    static constexpr int kSortOrder = 450;
    static constexpr const char* kCanvas = "BettingUI";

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
    // Places the betting panel's parts for its current size.
    static void Layout(BettingPanel& panel);
    // Shows a stake or amount panel: its box fitted to the screen's width and scaled up from
    // 0.9 with a short ease-out back.
    static void PopOpen(GameObject& root, GameObject* box);
};

}  // namespace mw
