/*
 * Writes an event to the log and, when there is a data folder, appends it to a file there as one
 * line of JSON. Logging comes first, so a path, open or write failure costs only the file line.
 */
#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "base/WallClock.h"
#include "engine/log/Log.h"
#include "engine/services/DataFolder.h"

namespace mw {

Analytics::Analytics(DataFolder* folder, Clock clock) : folder_(folder), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = WallClock::SystemSeconds;
    }
}

bool Analytics::Event(std::string_view name, const JSONObject& fields) {
    // Fields of another kind, such as an array, become an empty object, so readers of the file
    // find an object on each line.
    JSONObject safeFields = fields.is_object() ? fields : JSONObject::object();
    Log::Info("Analytics " + std::string(name) + " " + json::Dump(safeFields));
    // Log-only use counts as success.
    if (!folder_)
        return true;
    auto path = folder_->PathOf(kFileName);
    if (!path)
        return false;
    JSONObject line = JSONObject::object();
    line["time"] = clock_();
    line["event"] = std::string(name);
    line["fields"] = std::move(safeFields);
    std::string text = json::Dump(line) + "\n";
    // One write on an O_APPEND descriptor: a line is never interleaved or half-replaced.
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write is reported as a failure too.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

}  // namespace mw
