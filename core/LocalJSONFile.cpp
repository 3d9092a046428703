/*
 * Reads and writes a whole JSON object per file, sorting each read into one of four states so that
 * callers can tell a new file from a damaged one. The raw text stays in the result next to the
 * parsed value.
 */
#include "core/LocalJSONFile.h"

#include "core/Utils.h"
#include "engine/services/DataFolder.h"

namespace mw {

LocalJSONFile::Result LocalJSONFile::Read(DataFolder& folder, std::string_view name) {
    Result result;
    std::optional<std::string> text = folder.ReadFile(name);
    if (!text) {
        // A file that exists but cannot be read is logged, yet still reported as Missing.
        if (folder.Exists(name))
            Utils::LogError("Could not read " + std::string(name));
        return result;  // Missing
    }
    result.text = std::move(*text);
    if (result.text.empty()) {
        result.state = State::Empty;
        return result;
    }
    // Exceptions are off, so bad text gives a discarded value instead of throwing.
    JSONObject parsed = JSONObject::parse(result.text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        result.state = State::Unreadable;
        std::string aside = std::string(name) + ".bad";
        if (!folder.WriteFile(aside, result.text))
            Utils::LogError("Could not keep a copy of " + std::string(name) + " as " + aside);
        return result;
    }
    result.state = State::Read;
    result.value = std::move(parsed);
    return result;
}

bool LocalJSONFile::Write(DataFolder& folder, std::string_view name, const JSONObject& value) {
    return folder.WriteFile(name, json::Dump(value));
}

}  // namespace mw
