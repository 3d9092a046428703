#pragma once

#include <string>
#include <vector>

#include "engine/controls/ControlStyle.h"
#include "engine/math/Vec2.h"
#include "engine/text/TextLayout.h"

namespace mw {

class Button;
class Dropdown;
class GameObject;
class NineSlicePanel;
class ScrollView;
class Slider;
class Text;
class TextField;
class Toggle;
class ToggleGroup;

// Builders for the controls in the game's look: each makes a fresh subtree under the parent,
// centred in it at the given size (move it with its RectTransform), and returns the control.
// Sizes are canvas units at the 1920x1080 reference.
class ControlFactory {
public:
    static Text* CreateLabel(GameObject& parent, std::string name, std::string text,
                             Vec2 size = {400.0f, 48.0f}, float fontSize = ControlStyle::kBodySize,
                             TextAlign align = TextAlign::Left);
    // A rounded panel in the panel colour with its border.
    static NineSlicePanel* CreatePanel(GameObject& parent, std::string name, Vec2 size);
    // Radius 20, at least 88 high, bold label ("Label").
    static Button* CreateButton(GameObject& parent, std::string name, std::string label,
                                ButtonKind kind = ButtonKind::Neutral, Vec2 size = {360.0f, 88.0f});
    // A box with a tick (a round one inside a group) and a label; the whole row is pressable.
    static Toggle* CreateToggle(GameObject& parent, std::string name, std::string label,
                                ToggleGroup* group = nullptr, Vec2 size = {400.0f, 88.0f});
    static Slider* CreateSlider(GameObject& parent, std::string name, float min, float max,
                                float value, Vec2 size = {480.0f, 88.0f});
    static Dropdown* CreateDropdown(GameObject& parent, std::string name,
                                    std::vector<std::string> options, Vec2 size = {400.0f, 88.0f});
    static TextField* CreateTextField(GameObject& parent, std::string name, std::string placeholder,
                                      Vec2 size = {480.0f, 88.0f});
    // A clipped viewport ("Viewport") with a content object ("Content") anchored at its top
    // left; set the content's height (and width when horizontal) to what it holds.
    static ScrollView* CreateScrollView(GameObject& parent, std::string name, Vec2 size,
                                        bool vertical = true, bool horizontal = false);
};

}  // namespace mw
