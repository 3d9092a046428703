#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace mw::testing {

// Every log line while it lives, instead of on stderr.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain the text.
    size_t Count(std::string_view text) const {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [text](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    // The ids of the races logged as finished ("Race finished: #id ..."), in order.
    std::vector<int64_t> FinishedRaces() const {
        std::vector<int64_t> ids;
        constexpr std::string_view kPrefix = "Race finished: #";
        for (const std::string& line : lines) {
            if (line.rfind(kPrefix, 0) == 0) {
                ids.push_back(std::stoll(line.substr(kPrefix.size())));
            }
        }
        return ids;
    }

    std::vector<std::string> lines;
};

}  // namespace mw::testing
