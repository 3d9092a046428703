/*
 * Writes log lines to stderr or a sink, and also to a file when one is open. Write, SetFile and
 * SetSink all lock the mutex of one shared Logger, so lines from several threads do not mix and a
 * target cannot change in the middle of a line.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>

namespace mw {

namespace {

struct Logger {
    std::mutex mutex;
    std::ofstream file;
    Log::Sink sink;
};

// The process's one logger: created on first use, so logging during static start-up works.
Logger& TheLogger() {
    static Logger logger;
    return logger;
}

}  // namespace

std::string_view Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

void Log::Write(Level level, std::string_view line) {
    Logger& logger = TheLogger();
    std::lock_guard lock(logger.mutex);
    std::string text;
    // The longest prefix, "[warning] ", has 10 characters; with the newline 11 are added, so 12
    // spares a second allocation.
    text.reserve(line.size() + 12);
    text += '[';
    text += LevelName(level);
    text += "] ";
    text += line;
    text += '\n';
    if (logger.sink) {
        // Runs with the mutex held, so a sink must not call Log itself.
        logger.sink(level, line);
    } else {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    if (logger.file.is_open()) {
        logger.file << text;
        // Flushed per line, so the last lines are not left in the stream's buffer if the process
        // dies.
        logger.file.flush();
    }
}

bool Log::SetFile(const std::string& path) {
    Logger& logger = TheLogger();
    std::lock_guard lock(logger.mutex);
    if (logger.file.is_open()) {
        logger.file.close();
    }
    if (path.empty()) {
        return true;
    }
    logger.file.clear();
    logger.file.open(path, std::ios::out | std::ios::app | std::ios::binary);
    return logger.file.is_open();
}

void Log::SetSink(Sink sink) {
    Logger& logger = TheLogger();
    std::lock_guard lock(logger.mutex);
    logger.sink = std::move(sink);
}

}  // namespace mw
