// Feeds arbitrary bytes to the lenient parser and every reader: none may crash, throw or trip
// a sanitizer, and a dumped value must parse back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "json/JSONObject.h"

namespace {

void ReadEverything(const mw::JSONObject& value) {
    (void)mw::json::AsInt64(value);
    (void)mw::json::AsInt(value);
    (void)mw::json::AsDouble(value);
    (void)mw::json::AsBool(value);
    (void)mw::json::AsString(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    mw::JSONObject value = mw::json::Parse(text);
    ReadEverything(value);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            ReadEverything(member);
            (void)mw::json::GetInt64(value, key);
            (void)mw::json::GetInt(value, key);
            (void)mw::json::GetFloat(value, key);
            (void)mw::json::GetDouble(value, key);
            (void)mw::json::GetBool(value, key);
            (void)mw::json::GetString(value, key);
            (void)mw::json::GetArray(value, key).size();
            (void)mw::json::GetObject(value, key).size();
        }
    } else if (value.is_array()) {
        for (const auto& element : value)
            ReadEverything(element);
    }
    std::string dumped = mw::json::Dump(value);
    if (mw::json::Parse(dumped) != value)
        std::abort();
    int64_t i = 0;
    double d = 0;
    (void)mw::json::ParseInt64(text, i);
    (void)mw::json::ParseDouble(text, d);
    return 0;
}
