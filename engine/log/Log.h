#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mw {

// Line-oriented log for the engine and the game. Each call writes one line with its level
// prefix ("[info] ", "[warning] ", "[error] ") to stderr, or to the capture sink when one is
// set, and also appends it to the log file when one is open.
//
// The state lives in one function-local static logger (the only one in the process); calls are
// serialised by a mutex so helper threads may log too.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }
    static void Write(Level level, std::string_view line);

    // Appends every following line to the file at path as well (created if missing). Returns
    // false, and keeps logging without a file, when it cannot be opened. An empty path closes it.
    static bool SetFile(const std::string& path);
    // Sends lines to sink (the text without prefix) instead of stderr; an empty sink restores
    // stderr. Meant for tests that check what was logged.
    static void SetSink(Sink sink);

    static std::string_view LevelName(Level level);
};

}  // namespace mw
