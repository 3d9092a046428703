/*
 * Checks the tolerant JSON layer: parsing, typed readers with fallbacks, dumping and strict number
 * parsing. Parse turns a malformed body into an empty object, and the readers turn a missing or
 * unusable value into the caller's fallback, so code that handles replies needs no error branch of
 * its own. The reader tests share one constant reply, while parsing and dumping are tested on
 * their own texts. Each fallback is chosen so that it can be told from a value really read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "json/JSONObject.h"

namespace mw::json {
namespace {

// One reply holding every form the server sends numbers, flags and texts in.
const JSONObject& Reply() {
    // Parsed once on first use and then shared. The number under big is 2^53 + 1, which a double
    // cannot hold, so reading it exactly shows that it did not pass through one. The one under
    // huge is 2^64 - 1, past the signed 64-bit range.
    static const JSONObject reply = Parse(R"({
        "int": 42, "neg": -7, "big": 9007199254740993, "huge": 18446744073709551615,
        "float": 3.75, "negfloat": -2.5, "bigfloat": 1e300,
        "sint": "123", "splus": "+12", "sneg": "-9", "sfloat": "2.5", "sbig": "9223372036854775807",
        "sover": "9223372036854775808", "sbad": "12abc", "sspace": " 12", "sdouble": "+-5",
        "sempty": "", "tru": true, "fal": false, "strue": "true", "sone": "1", "szero": "0",
        "sfalse": "false", "syes": "yes", "nul": null, "arr": [1, 2], "obj": {"a": 1},
        "text": "hello", "i32over": 3000000000
    })");
    return reply;
}

struct IntCase {
    const char* key;
    int64_t expected;
};

TEST(JsonReaders, Int64FromEveryForm) {
    // The fallback is -1 and no key holds a real -1, so -1 here means refused. Fractions are cut
    // toward zero, also from text: -2.5 gives -2 and "2.5" gives 2. A text has to be a number from
    // start to end, so "12abc" and " 12" are refused, and so is anything outside the 64-bit range.
    const IntCase cases[] = {
        {"int", 42},
        {"neg", -7},
        {"big", 9007199254740993},
        {"huge", -1},
        {"float", 3},
        {"negfloat", -2},
        {"bigfloat", -1},
        {"sint", 123},
        {"splus", 12},
        {"sneg", -9},
        {"sfloat", 2},
        {"sbig", INT64_MAX},
        {"sover", -1},
        {"sbad", -1},
        {"sspace", -1},
        {"sdouble", -1},
        {"sempty", -1},
        {"tru", 1},
        {"fal", 0},
        {"nul", -1},
        {"arr", -1},
        {"obj", -1},
        {"text", -1},
        {"missing", -1},
        {"i32over", 3000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetInt64(Reply(), c.key, -1), c.expected) << c.key;
    }
}

TEST(JsonReaders, Int32RejectsWhatDoesNotFit) {
    EXPECT_EQ(GetInt(Reply(), "int", -1), 42);
    EXPECT_EQ(GetInt(Reply(), "sneg", -1), -9);
    // 3000000000 is above 2147483647. It gives the fallback instead of wrapping round or stopping
    // at the limit.
    EXPECT_EQ(GetInt(Reply(), "i32over", -1), -1);
    EXPECT_EQ(GetInt(Reply(), "big", -1), -1);
    // The As readers take the value itself, the Get readers an object and a key.
    EXPECT_EQ(AsInt(JSONObject("77"), -1), 77);
}

TEST(JsonReaders, FloatsAndDoubles) {
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "float"), 3.75);
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "int"), 42.0);
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "sfloat"), 2.5);
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "sneg"), -9.0);
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "sbad", -1.0), -1.0);
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "text", -1.0), -1.0);
    EXPECT_DOUBLE_EQ(GetDouble(Reply(), "nul", -1.0), -1.0);
    EXPECT_FLOAT_EQ(GetFloat(Reply(), "negfloat"), -2.5f);
    // A double beyond float's range must not be narrowed (undefined behaviour).
    EXPECT_FLOAT_EQ(GetFloat(Reply(), "bigfloat", -1.0f), -1.0f);
    // Texts that spell infinity or NaN count as unusable, which keeps such values out of later
    // arithmetic.
    EXPECT_DOUBLE_EQ(AsDouble(JSONObject("inf"), -1.0), -1.0);
    EXPECT_DOUBLE_EQ(AsDouble(JSONObject("nan"), -1.0), -1.0);
}

TEST(JsonReaders, Booleans) {
    struct Case {
        const char* key;
        bool fallback;
        bool expected;
    };
    // A recognised value is paired with the opposite fallback, so a reader that just returned the
    // fallback would fail. The text yes is not recognised, and giving it both fallbacks shows that
    // the answer comes from the caller.
    const Case cases[] = {
        {"tru", false, true},    {"fal", true, false},    {"strue", false, true},
        {"sfalse", true, false}, {"sone", false, true},   {"szero", true, false},
        {"int", false, true},    {"syes", true, true},    {"syes", false, false},
        {"nul", true, true},     {"missing", true, true}, {"arr", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetBool(Reply(), c.key, c.fallback), c.expected) << c.key;
    }
}

TEST(JsonReaders, StringsAndContainers) {
    EXPECT_EQ(GetString(Reply(), "text"), "hello");
    // A number is not turned into text; the wrong type gives the fallback.
    EXPECT_EQ(GetString(Reply(), "int", "x"), "x");
    EXPECT_EQ(GetString(Reply(), "missing", "x"), "x");
    EXPECT_EQ(GetArray(Reply(), "arr").size(), 2u);
    // A value of the wrong type yields an empty array, so a caller can loop over the result
    // without testing it.
    EXPECT_TRUE(GetArray(Reply(), "obj").is_array());
    EXPECT_TRUE(GetArray(Reply(), "obj").empty());
    EXPECT_EQ(GetInt(GetObject(Reply(), "obj"), "a"), 1);
    EXPECT_TRUE(GetObject(Reply(), "arr").empty());
    // Has asks whether the key exists, so a key holding null counts, though the number readers
    // treat null as unusable.
    EXPECT_TRUE(Has(Reply(), "nul"));
    EXPECT_FALSE(Has(Reply(), "missing"));
}

TEST(JsonReaders, ReadersOnNonObjectsGiveFallbacks) {
    // Null, a number, a text and an array: none has keys, and a lookup by name must not throw on
    // them.
    const JSONObject values[] = {JSONObject(), JSONObject(5), JSONObject("s"),
                                 JSONObject::array({1, 2})};
    for (const auto& v : values) {
        EXPECT_EQ(GetInt64(v, "a", 9), 9);
        EXPECT_EQ(GetString(v, "a", "f"), "f");
        EXPECT_EQ(Find(v, "a"), nullptr);
        EXPECT_TRUE(GetArray(v, "a").empty());
    }
}

TEST(JsonParse, MalformedBodiesGiveAnObjectWithNoKeys) {
    // Among these are a body cut short, text before or after the JSON, bytes that are not UTF-8
    // and a number too large for a double. The long run of brackets is there for its depth: a
    // parser that descended once per bracket could exhaust the stack.
    const std::string bodies[] = {"",
                                  "<html>500 Internal Server Error</html>",
                                  "{\"a\":1",
                                  "{\"a\":1}trailing",
                                  "{\"a\":\"\xff\xfe\"}",
                                  "{\"a\":1e400}",
                                  std::string(100000, '['),
                                  "Warning: x {\"success\":1}"};
    for (const auto& body : bodies) {
        JSONObject v = Parse(body);
        // The message is cut to 40 characters, as one of the bodies is 100000 long.
        EXPECT_TRUE(v.is_object()) << body.substr(0, 40);
        EXPECT_TRUE(v.empty()) << body.substr(0, 40);
    }
}

TEST(JsonParse, ValidBodiesKeepOrderAndForm) {
    // The three leading bytes are a UTF-8 byte order mark, which is skipped along with the
    // surrounding blanks. The keys are deliberately not in alphabetical order, so a sorting
    // container would fail the dump below.
    JSONObject v = Parse("\xEF\xBB\xBF {\"z\":1,\"a\":[2,{\"b\":\"c\"}],\"m\":null} \n");
    ASSERT_TRUE(v.is_object());
    EXPECT_EQ(Dump(v), R"({"z":1,"a":[2,{"b":"c"}],"m":null})");
    EXPECT_EQ(Parse("[1,2]").size(), 2u);
    // A bare number is a valid body too and keeps its own type.
    EXPECT_EQ(AsInt64(Parse("17")), 17);
    // Brackets inside strings do not count as nesting.
    std::string deepText = "{\"s\":\"" + std::string(2000, '[') + "\"}";
    EXPECT_EQ(GetString(Parse(deepText), "s").size(), 2000u);
    // Real nesting of 500 levels is still accepted, so the depth limit must stay above that.
    std::string nested = std::string(500, '[') + std::string(500, ']');
    EXPECT_TRUE(Parse(nested).is_array());
}

TEST(JsonDump, InvalidUtf8IsReplacedNotThrown) {
    JSONObject v = JSONObject::object();
    // The literal is split because b is a hex digit and would otherwise be taken as part of the
    // escape.
    v["s"] = std::string(
        "a\xff"
        "b");
    std::string text;
    ASSERT_NO_THROW(text = Dump(v));
    EXPECT_TRUE(Parse(text).is_object());
    // The single bad byte becomes the three-byte replacement character, so the text grows from 3
    // bytes to 5 and the letters around it survive.
    EXPECT_EQ(GetString(Parse(text), "s"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(JsonText, SignsAndTrailingCharacters) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // One leading sign is allowed and a second is refused: +7 reads as 7, +-7 fails. The whole
    // text must be used, so a trailing blank or a decimal point is an error. The last case is the
    // lowest 64-bit value, whose digits without the sign would not fit.
    const Case cases[] = {
        {"0", true, 0},    {"-0", true, 0},   {"+7", true, 7},
        {"-7", true, -7},  {"+-7", false, 0}, {"--7", false, 0},
        {"+", false, 0},   {"7 ", false, 0},  {"0x10", false, 0},
        {"1.5", false, 0}, {"", false, 0},    {"-9223372036854775808", true, INT64_MIN}};
    for (const auto& c : cases) {
        int64_t out = 0;
        EXPECT_EQ(ParseInt64(c.text, out), c.ok) << c.text;
        // The output is compared only on success; what it holds after a failure is left open.
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
    double d = 0;
    // Doubles follow the same sign and whole-text rules and also take an exponent: 1.5 * 10^2 =
    // 150.
    EXPECT_TRUE(ParseDouble("+1.5e2", d));
    EXPECT_DOUBLE_EQ(d, 150.0);
    EXPECT_FALSE(ParseDouble("+-1.5", d));
    EXPECT_FALSE(ParseDouble("1.5x", d));
}

}  // namespace
}  // namespace mw::json
