#pragma once

namespace mw {

class GameObject;

// How the sign-in panels appear: shown at once (input is never held up), their box scaling
// up from 0.9 with a short ease-out back.
class PanelMotion {
public:
    static constexpr float kDuration = 0.25f;
    static constexpr float kFromScale = 0.9f;
    // The child holding the panel's box.
    static constexpr const char* kBox = "Panel";

    static void Open(GameObject& root);
};

}  // namespace mw
