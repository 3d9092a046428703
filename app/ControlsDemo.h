#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mw {

class Engine;

// The control gallery (`marrowind --controls-demo`): every interface control in the game's
// look on one panel, opened with the name field focused and the drop-down's list showing so
// that a single screenshot shows them all.
class ControlsDemo {
public:
    static constexpr std::string_view kSceneName = "ControlsDemo";
    static constexpr std::string_view kFlag = "--controls-demo";
    static constexpr int kListRows = 20;

    static void Build(Engine& engine);
    // Removes the flag from the arguments; true when it was there.
    static bool TakeFlag(std::vector<std::string>& args);
};

}  // namespace mw
