#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class Text;

// Stacks a box's parts from the top of its panel: header band, icon, content (body text and
// an added panel), the button row; sizes the panel around them. The body wraps at
// preferredWidth (the text box's preferred width, set per message).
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
    WeakRef<GameObject> button1;
    WeakRef<GameObject> button2;
    WeakRef<GameObject> closeButton;

    void RebuildLayout() override;
};

}  // namespace mw
