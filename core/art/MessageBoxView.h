#pragma once

#include <functional>
#include <string>

namespace mw {

class AchievementMessage;
class Canvas;
class Engine;
class GameMessage;
class GameObject;
class Loading;
class Text;
class UIImage;

// Builds the look of the message box, the achievement box and the loading overlay: a darkened
// screen, a rounded panel with its header band, the body, icon badge, buttons and close
// button, all wired to their component.
class MessageBoxView {
public:
    // The canvas every scene puts its boxes on, above the rest of the interface.
    static constexpr int kSortOrder = 1000;

    // Makes the canvas "Popups" with all three in the loaded scene.
    static Canvas* BuildPopups(Engine& engine);

    static GameMessage* BuildMessageBox(GameObject& parent);
    static AchievementMessage* BuildAchievementBox(GameObject& parent);
    static Loading* BuildLoading(GameObject& parent);

    // A bold-labelled button; positive ones are green, the others neutral.
    static GameObject* MakeButton(GameObject& parent, const std::string& name, bool positive,
                                  std::function<void()> onClick);
    static Text* MakeText(GameObject& parent, const std::string& name, float size);
    // The panel art behind `panel` as its "Background" child; the art carries its shadow
    // outside the panel's edge.
    static void AddPanelBackground(GameObject& panel);
    // Stretches root over its parent and darkens what is behind; it also takes the clicks
    // meant for what is behind.
    static UIImage* AddDim(GameObject& root);
    // A "HeaderBand" across the top of `panel`, `height` high.
    static GameObject* AddHeaderBand(GameObject& panel, float height);
};

}  // namespace mw
