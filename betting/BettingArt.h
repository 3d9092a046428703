#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mw {

class Engine;
class GameObject;
class Text;

// The betting screens' shared art: the white shapes their slips, rows and medals are tinted
// from, and the frame every one of their panels sits in (darkened screen, rounded panel,
// header band with the title, close button).
class BettingArt {
public:
    static constexpr std::string_view kSlip = "Betting/slip";
    static constexpr std::string_view kRow = "Betting/row";
    static constexpr std::string_view kMedal = "Betting/medal";
    static constexpr std::string_view kCoinStack = "Betting/coin-stack";
    static constexpr std::string_view kSpinner = "Betting/spinner";
    static constexpr float kHeaderHeight = 96.0f;
    // How far a label shrinks, as a share of its size, before it is cut.
    static constexpr float kShrinkLimit = 0.6f;

    static void Ensure(Engine& engine);

    // root becomes the darkened full screen; returns its "Panel" (inset by margin on every
    // side below the race screen's top bar), with "HeaderBand/Title" and "CloseButton".
    static GameObject* Frame(GameObject& root, const std::string& title,
                             std::function<void()> onClose, float margin);
    // A scroll view filling the panel below its header: returns the content object.
    static GameObject* ScrollArea(GameObject& panel, float top, float bottom);
    // A tinted shape as an interface image child.
    static GameObject* Shape(GameObject& parent, const std::string& name, std::string_view sprite);
    static Text* Label(GameObject& parent, const std::string& name, float size);
};

}  // namespace mw
