#pragma once

#include <functional>
#include <string>

namespace mw {

class GameObject;

// The frame every full panel over the race screen sits in: the darkened screen, a rounded
// panel below the race screen's top bar, the header band with the title and the close button.
class PanelFrame {
public:
    static constexpr float kHeaderHeight = 96.0f;
    // The race screen's top bar stays visible above the panels.
    static constexpr float kTopBar = 112.0f;

    // root becomes the darkened full screen; returns its "Panel" (inset by margin on every
    // side below the top bar), with "HeaderBand/Title" and "CloseButton".
    static GameObject* Build(GameObject& root, const std::string& title,
                             std::function<void()> onClose, float margin);
};

}  // namespace mw
