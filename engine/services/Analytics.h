#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "json/JSONObject.h"

namespace mw {

class DataFolder;

// Named custom events with optional fields: each is logged ("Analytics NAME {fields}") and
// appended as one JSON line {"time":..,"event":..,"fields":{..}} to analytics.jsonl in the data
// folder. Callers never pass tokens, codes or receipts as fields.
class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    using Clock = std::function<int64_t()>;

    // folder may be null (log only); it must outlive this object. clock gives seconds since
    // 1970 (the system clock when empty).
    explicit Analytics(DataFolder* folder, Clock clock = {});

    // Returns false when the line could not be appended (the log line is still written).
    bool Event(std::string_view name, const JSONObject& fields = JSONObject::object());

private:
    DataFolder* folder_;
    Clock clock_;
};

}  // namespace mw
