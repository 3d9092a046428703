#pragma once

namespace mw {

// A panel the platform's back control closes (Escape on the desktop and in the browser, the
// phone's back button) exactly as its own close control would. The component on the panel's
// root implements it; BackButton finds the topmost one on screen.
class BackClosable {
public:
    virtual ~BackClosable() = default;
    virtual void CloseFromBack() = 0;
};

}  // namespace mw
