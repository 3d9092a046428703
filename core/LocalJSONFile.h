#pragma once

#include <string>
#include <string_view>

#include "json/JSONObject.h"

namespace mw {

class DataFolder;

// One JSON object stored in the private data folder (player file, settings, payments).
class LocalJSONFile {
public:
    enum class State {
        Missing,
        Empty,
        // Has content that is not a JSON object (truncated, garbage, an array). The text is
        // copied to name + ".bad" first, so the next write does not destroy the only copy.
        Unreadable,
        Read,
    };
    struct Result {
        State state = State::Missing;
        std::string text;
        JSONObject value = JSONObject::object();  // the object when Read, else empty
    };

    static Result Read(DataFolder& folder, std::string_view name);
    // Atomic: a failed write leaves the previous file as it was.
    static bool Write(DataFolder& folder, std::string_view name, const JSONObject& value);
};

}  // namespace mw
