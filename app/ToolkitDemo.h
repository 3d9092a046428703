#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mw {

class Engine;

// A sample screen built from the interface toolkit (`marrowind --toolkit-demo`): the window
// layout with the race view and a chat area beside or below it, a readable-width panel with
// a flex header (title and a live countdown), a grid of press buttons, a recycling list of 90
// race rows that scrolls by itself, and a line of clickable links.
class ToolkitDemo {
public:
    static constexpr std::string_view kSceneName = "ToolkitDemo";
    static constexpr std::string_view kFlag = "--toolkit-demo";
    static constexpr int kRows = 90;

    static void Build(Engine& engine);
    // Removes the flag from the arguments; true when it was there.
    static bool TakeFlag(std::vector<std::string>& args);
};

}  // namespace mw
