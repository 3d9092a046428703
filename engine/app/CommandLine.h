#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// A click on the centre of a named object at a simulated time.
struct ScriptedClick {
    std::string target;  // object name or path
    double time = 0.0;
};

// A screenshot written at a simulated time.
struct ScriptedShot {
    double time = 0.0;
    std::string path;
};

// The options of a run of the game.
struct RunOptions {
    bool headless = false;
    bool noDraw = false;  // headless without drawing (implies headless)
    int width = 1280;
    int height = 720;
    std::optional<double> seconds;  // simulated seconds to run; none: until the window closes
    bool realtime = false;          // pace frames to the wall clock
    std::vector<ScriptedClick> clicks;
    std::vector<ScriptedShot> screenshots;
    std::string dataDir;
    std::string server;
    std::string logFile;
    bool engineDemo = false;
    bool help = false;
};

// Parses the command line. Flags take their value as the next argument or after '='.
// Flags it does not know go to the fallback (platform stand-ins); when it declines them, or
// there is none, parsing fails with a one-line error.
class CommandLine {
public:
    // Takes a flag and its value ("--flag=value", or the next argument unless that starts
    // with "--"; empty when there is none); true when it was used.
    using Fallback = std::function<bool(std::string_view flag, std::string_view value)>;

    // Nothing with the reason in *error for a bad command line.
    static std::optional<RunOptions> Parse(const std::vector<std::string>& args, std::string* error,
                                           const Fallback& fallback = {});
    static std::string Usage(std::string_view program);
};

}  // namespace mw
