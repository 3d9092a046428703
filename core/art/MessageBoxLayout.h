#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class QLFlexContainer;
class Text;

// The measures of a message box, set per message; the toolkit's flex containers do the
// placing. The box's root centres the panel; the panel stacks from its top the header band,
// the icon, the content (body text, then any added panel) and the button row, and takes their
// height. The body wraps at preferredWidth; buttons are as wide as their labels, at least
// kMinButtonWidth. Runs before the panel's own container (it is added first).
class MessageBoxLayout : public Component, public LayoutController {
public:
    static constexpr float kHeaderHeight = 96.0f;
    static constexpr float kIconSize = 128.0f;
    static constexpr float kGap = 24.0f;
    static constexpr float kMinButtonWidth = 260.0f;

    float preferredWidth = 600.0f;
    // The header wraps, and the band grows with its lines.
    bool headerWraps = false;
    WeakRef<GameObject> headerBand;
    WeakRef<Text> header;
    WeakRef<GameObject> icon;
    WeakRef<GameObject> content;
    WeakRef<Text> body;
    WeakRef<GameObject> buttons;  // the row holding the buttons
    WeakRef<GameObject> button1;
    WeakRef<GameObject> button2;
    WeakRef<GameObject> closeButton;

    // Gives a box's parts their containers: `root` centres `panel`, which stacks the parts
    // named in this layout (set them first). The close button stays pinned to the corner.
    void Arrange(GameObject& root);

    void RebuildLayout() override;
};

}  // namespace mw
