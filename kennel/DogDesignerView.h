#pragma once

namespace mw {

class ColorInput;
class Engine;
class GameObject;
class RandomColorSelector;

// Builds the dog designer scene: the hound running on the spot over the grass, the name field,
// the body, blanket and collar rows, done and cancel, and the colour picker above them.
class DogDesignerView {
public:
    static constexpr int kPickerSortOrder = 100;
    static constexpr float kColumnWidth = 520.0f;
    static constexpr float kSwatchSize = 95.0f;

    // The canvas "DogDesigner" carrying the designer, and "DesignerPicker".
    static void Build(Engine& engine);
    static RandomColorSelector* BuildPicker(Engine& engine);
    static ColorInput* BuildColorRow(GameObject& parent, const char* name, const char* title,
                                     float top, RandomColorSelector* picker);
    // One swatch button of the picker, its colour on its child "Colour".
    static GameObject* BuildSwatch(GameObject& list);
};

}  // namespace mw
