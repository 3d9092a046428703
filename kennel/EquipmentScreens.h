#pragma once

namespace mw {

class CraftingResult;
class Engine;
class EquipmentPanel;
class GameObject;
class ItemIcon;

// Builds the equipment panel and the crafting reveal into the kennel screens' canvas, above
// the hound's profile, hidden until opened.
class EquipmentScreens {
public:
    static constexpr float kCellSize = 120.0f;
    static constexpr float kCellStep = 130.0f;
    static constexpr int kColumns = 6;

    // The panel and the reveal it opens.
    static void Build(Engine& engine);
    static EquipmentPanel* BuildEquipmentPanel(GameObject& canvas);
    static CraftingResult* BuildCraftingResult(GameObject& canvas);
    // One storage cell at its place in the grid.
    static ItemIcon* BuildCell(GameObject& grid, int index);
};

}  // namespace mw
