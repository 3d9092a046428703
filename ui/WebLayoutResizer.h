#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

// The window layout of the desktop and web builds. Its object's children are the screen's
// main areas, one of them named "ChatPanel". In a tall window (height/width above 0.75) the
// race view takes the top and the chat the part below; in a wide one (at most 0.5) the chat
// sits at the right; otherwise every area fills the layout and the chat is a normal panel.
// Runs when started and whenever the layout's size changes (a window resize).
class WebLayoutResizer : public Component, public LayoutController {
public:
    static WeakRef<WebLayoutResizer> current;
    static bool isTall;
    static bool isWide;
    static float width;
    static float midpoint;

    // Scale of the chat window when it is pinned beside or below the race view.
    static constexpr float kChatScale = 0.667f;

    // The chat window that is pinned (none until the chat exists).
    WeakRef<GameObject> chat;
    // In the normal layout the chat takes the size offset of this panel (the kennels panel).
    WeakRef<GameObject> kennelsPanel;
    // Whether the chat stays open as part of the layout.
    bool chatPermanent = false;
    // Shows the chat's background and panel and initialises it (the chat fills this in).
    std::function<void()> openChat;
    // Fits the sky to the race view's new shape.
    std::function<void()> resizeSky;

    void SizeWindows();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenChat();

    bool placing_ = false;  // its own writes are not news
};

}  // namespace mw
