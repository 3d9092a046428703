#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mw {

// Every server reply and local file arrives as one of these; keys keep their order.
using JSONObject = nlohmann::ordered_json;

// Readers for the forms the server sends. None of them throws: a missing key or a value of
// another type yields the fallback.
namespace json {

// Lenient parse: a body that is not JSON (or is nested deeper than 512 levels) yields an empty
// object, never an exception. A valid body that is not an object (a number, an array) is kept.
JSONObject Parse(std::string_view text);
// The same, but a body that is not JSON yields null, so that it never reads as an empty object
// (a server reply: an error page is no answer).
JSONObject ParseReply(std::string_view text);
// Serialises without throwing; invalid UTF-8 in strings is replaced.
std::string Dump(const JSONObject& value, int indent = -1);

bool Has(const JSONObject& object, std::string_view key);
// The member, or nullptr when it is missing or object is not an object.
const JSONObject* Find(const JSONObject& object, std::string_view key);

// Integer from a number (a float is truncated towards zero) or from a string of digits with an
// optional sign; values outside the target range give the fallback.
int64_t GetInt64(const JSONObject& object, std::string_view key, int64_t fallback = 0);
int32_t GetInt(const JSONObject& object, std::string_view key, int32_t fallback = 0);
// Number, or a string holding a decimal number.
double GetDouble(const JSONObject& object, std::string_view key, double fallback = 0.0);
float GetFloat(const JSONObject& object, std::string_view key, float fallback = 0.0f);
// Boolean, a number (non-zero is true) or "true"/"false"/"1"/"0".
bool GetBool(const JSONObject& object, std::string_view key, bool fallback = false);
// A string as it stands, or the fallback for any other type.
std::string GetString(const JSONObject& object, std::string_view key,
                      std::string_view fallback = "");

// The member when it is an array (or an object), else a shared empty one; lets callers loop
// over a list the server may have left out or sent in another form.
const JSONObject& GetArray(const JSONObject& object, std::string_view key);
const JSONObject& GetObject(const JSONObject& object, std::string_view key);
// The result refers into object: reading from a temporary (GetArray(Parse(text), "k")) would
// dangle, so it does not compile.
const JSONObject& GetArray(JSONObject&& object, std::string_view key) = delete;
const JSONObject& GetObject(JSONObject&& object, std::string_view key) = delete;

// The same conversions applied to a value itself.
int64_t AsInt64(const JSONObject& value, int64_t fallback = 0);
int32_t AsInt(const JSONObject& value, int32_t fallback = 0);
double AsDouble(const JSONObject& value, double fallback = 0.0);
bool AsBool(const JSONObject& value, bool fallback = false);
std::string AsString(const JSONObject& value, std::string_view fallback = "");

// Text forms used by both sides: "123", "-7", "+7"; one sign at most, no spaces, no trailing
// characters.
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace json
}  // namespace mw
