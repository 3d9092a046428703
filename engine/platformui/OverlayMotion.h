#pragma once

#include <functional>

namespace mw {

class GameObject;

// How the stand-ins' overlays come and go, in the game's motion: a fade of the whole overlay
// (which needs a CanvasGroup) and, on opening, a short scale of the panel from 0.9 with an
// ease-out back.
class OverlayMotion {
public:
    static constexpr float kSeconds = 0.25f;

    // Fades the overlay in; the panel (may be null) grows to full size meanwhile.
    static void Open(GameObject& overlay, GameObject* panel);
    // Disables the overlay's controls at once, fades it out and destroys it.
    static void Close(GameObject& overlay);
};

}  // namespace mw
