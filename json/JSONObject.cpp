/*
 * Parses JSON text and reads typed values from it, turning bad input into fallback values. Text
 * passes a nesting check and then the parser. The Get functions look a member up through Find and
 * hand it to the matching As function, which converts by the stored type and gives the fallback
 * when nothing fits. Numbers held in strings go through ParseInt64 and ParseDouble, which succeed
 * only when the whole text is used up.
 */
#include "json/JSONObject.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mw::json {

namespace {

// Deeper documents are refused: copying, printing and comparing values recurse once per level,
// so a hostile body nested a million levels deep would overflow the stack far from the parse.
constexpr int kMaxDepth = 512;

// Counts brackets in the raw text before a value is built. Surplus closing brackets may take depth
// below zero; such text is not JSON, so the parser rejects it anyway.
bool NestingWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. Brackets inside strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// A sign is optional and single: "+5" and "-5" are numbers, "+-5" is not.
bool StripPlus(const char*& begin, const char* end) {
    // from_chars takes no '+', so it is stepped over here. The text must not be empty, as its
    // first character is read unchecked; a lone "+" is refused.
    if (*begin == '+') {
        ++begin;
        return begin != end && *begin != '-';
    }
    return true;
}

}  // namespace

namespace {

JSONObject ParseOr(std::string_view text, JSONObject fallback) {
    if (!NestingWithinLimit(text))
        return fallback;
    // With exceptions off, the parser reports bad text through a discarded value, which must not
    // leave this function.
    JSONObject value = JSONObject::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded())
        return fallback;
    return value;
}

}  // namespace

JSONObject Parse(std::string_view text) {
    return ParseOr(text, JSONObject::object());
}

JSONObject ParseReply(std::string_view text) {
    return ParseOr(text, JSONObject());
}

std::string Dump(const JSONObject& value, int indent) {
    return value.dump(indent, ' ', false, JSONObject::error_handler_t::replace);
}

const JSONObject* Find(const JSONObject& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    // The pointer leads into object and holds until object is changed or destroyed. A member whose
    // value is null is still found, so Has says true for it while the typed readers give their
    // fallback.
    return it == object.end() ? nullptr : &*it;
}

bool Has(const JSONObject& object, std::string_view key) {
    return Find(object, key) != nullptr;
}

bool ParseInt64(std::string_view text, int64_t& out) {
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (!StripPlus(begin, end))
        return false;
    // from_chars may store a value and still stop early: "12x" puts 12 in out and gives false, so
    // out counts only after true.
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(std::string_view text, double& out) {
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (!StripPlus(begin, end))
        return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars reads "inf" and "nan" as numbers; isfinite turns them away.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

int64_t AsInt64(const JSONObject& value, int64_t fallback) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            // The parser stores non-negative integers as unsigned. Above 2^63 - 1 the cast would
            // come out negative, so the fallback is given.
            auto u = value.get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? fallback
                       : static_cast<int64_t>(u);
        }
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) {
            return fallback;
        }
        return static_cast<int64_t>(d);
    }
    if (value.is_string()) {
        int64_t out = 0;
        if (ParseInt64(value.get_ref<const std::string&>(), out))
            return out;
        // The integer reading comes first because a double holds whole numbers exactly only up to
        // 2^53. What it refuses may still be a decimal: "3.7" gives 3 and "1e3" gives 1000.
        double d = 0;
        if (ParseDouble(value.get_ref<const std::string&>(), d) && d < 9223372036854775808.0 &&
            d >= -9223372036854775808.0) {
            return static_cast<int64_t>(d);
        }
        return fallback;
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    return fallback;
}

double AsDouble(const JSONObject& value, double fallback) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        double out = 0;
        return ParseDouble(value.get_ref<const std::string&>(), out) ? out : fallback;
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    return fallback;
}

bool AsBool(const JSONObject& value, bool fallback) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // Only these exact spellings count: "True" or "yes" gives the fallback.
        if (s == "true" || s == "1")
            return true;
        if (s == "false" || s == "0")
            return false;
    }
    return fallback;
}

int32_t AsInt(const JSONObject& value, int32_t fallback) {
    // The value is read wide and then checked, so 3000000000 gives the fallback instead of a
    // wrapped number. The fallback itself passes the check, being an int32_t.
    int64_t wide = AsInt64(value, fallback);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        return fallback;
    }
    return static_cast<int32_t>(wide);
}

std::string AsString(const JSONObject& value, std::string_view fallback) {
    if (value.is_string())
        return value.get<std::string>();
    return std::string(fallback);
}

int64_t GetInt64(const JSONObject& object, std::string_view key, int64_t fallback) {
    const JSONObject* v = Find(object, key);
    return v ? AsInt64(*v, fallback) : fallback;
}

int32_t GetInt(const JSONObject& object, std::string_view key, int32_t fallback) {
    const JSONObject* v = Find(object, key);
    return v ? AsInt(*v, fallback) : fallback;
}

double GetDouble(const JSONObject& object, std::string_view key, double fallback) {
    const JSONObject* v = Find(object, key);
    return v ? AsDouble(*v, fallback) : fallback;
}

float GetFloat(const JSONObject& object, std::string_view key, float fallback) {
    const JSONObject* v = Find(object, key);
    if (!v)
        return fallback;
    double wide = AsDouble(*v, fallback);
    // Converting a double beyond float's range is undefined behaviour.
    if (std::fabs(wide) > std::numeric_limits<float>::max())
        return fallback;
    return static_cast<float>(wide);
}

bool GetBool(const JSONObject& object, std::string_view key, bool fallback) {
    const JSONObject* v = Find(object, key);
    return v ? AsBool(*v, fallback) : fallback;
}

std::string GetString(const JSONObject& object, std::string_view key, std::string_view fallback) {
    const JSONObject* v = Find(object, key);
    return v ? AsString(*v, fallback) : std::string(fallback);
}

}  // namespace mw::json

namespace mw::json {

const JSONObject& GetArray(const JSONObject& object, std::string_view key) {
    // Built once and shared by the calls that find no array. The result is a reference, to this or
    // into object, so object must outlive its use.
    static const JSONObject kEmpty = JSONObject::array();
    const JSONObject* v = Find(object, key);
    return v && v->is_array() ? *v : kEmpty;
}

const JSONObject& GetObject(const JSONObject& object, std::string_view key) {
    static const JSONObject kEmpty = JSONObject::object();
    const JSONObject* v = Find(object, key);
    return v && v->is_object() ? *v : kEmpty;
}

}  // namespace mw::json
