#pragma once

#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace mw {

// A development aid: when screenshotKey is pressed, saves the last drawn frame as
// "Screenshots/Screenshot_dd-MM-yyyy-HH-mm-ss.png" under the working directory (the folder is
// made if missing) and logs the path. Unknown (the default until the engine routes a
// dedicated key) leaves only TakeScreenshot.
class ScreenShotter : public Component {
public:
    KeyCode screenshotKey = KeyCode::Unknown;
    std::string folder = "Screenshots";

    // The file name for a local time.
    static std::string FileName(const std::tm& local);
    // Writes the file now; its path, or empty (with the reason logged) when it failed.
    std::string TakeScreenshot();

protected:
    void Awake() override;
    void Update() override;

private:
    bool pending_ = false;
};

}  // namespace mw
