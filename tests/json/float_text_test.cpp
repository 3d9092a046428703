/*
 * Checks the writing of floats as their shortest text and the reading of numbers back from text.
 * Each job has two forms, the one the build uses and the portable one, and both must agree with
 * the same tables. Where the standard library can convert floats itself, the portable form is also
 * compared with it over a large set of values, and each float must survive the trip to text and
 * back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "json/FloatText.h"

namespace mw::json {
namespace {

// Texts every build must write: odds, dividends, weights and the awkward corners (powers of
// two where the shortest digits are not the nearest, large and tiny magnitudes, signs).
TEST(FloatText, FloatTexts) {
    // The shorter of plain and exponent notation is used, and plain wins a tie: 0.001 and 1e-03
    // are equally long, while 0.0001 is one character longer than 1e-04. Large whole numbers in
    // plain notation show the float's exact value, so 123456790 is written as 123456792, the
    // nearest float. Negative zero keeps its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {3.3f, "3.3"},
        {12.35f, "12.35"},
        {-7.25f, "-7.25"},
        {1000.0f, "1000"},
        {123456790.0f, "123456792"},
        {1e10f, "1e+10"},
        {1.5e-5f, "1.5e-05"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.1754944e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},
        {16777216.0f, "16777216"},
        {8.589974e9f, "8589973504"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
        EXPECT_EQ(portable::FloatToText(c.value), c.text) << c.text;
    }
}

// Whether the whole text is read, what is read and what it says.
TEST(FloatText, Reading) {
    // The second column is how many characters are consumed. An exponent without digits is left
    // unread, so 1e stops after the 1, and 0x10 stops at the x. A leading plus or space is
    // refused. A number out of range is still consumed whole but reported as an error, while
    // 0e-400 is exactly zero and fine.
    const struct {
        const char* text;
        size_t used;
        bool ok;
        double value;
    } cases[] = {
        {"2.5", 3, true, 2.5},
        {"-0.125", 6, true, -0.125},
        {"1e3", 3, true, 1000.0},
        {"1E-2", 4, true, 0.01},
        {".5", 2, true, 0.5},
        {"5.", 2, true, 5.0},
        {"12abc", 2, true, 12.0},
        {"1e", 1, true, 1.0},
        {"1e+", 1, true, 1.0},
        {"0x10", 1, true, 0.0},
        {"+5", 0, false, 0.0},
        {" 5", 0, false, 0.0},
        {"", 0, false, 0.0},
        {"-", 0, false, 0.0},
        {".", 0, false, 0.0},
        {"e5", 0, false, 0.0},
        {"1e400", 5, false, 0.0},
        {"-1e400", 6, false, 0.0},
        {"1e-400", 6, false, 0.0},
        {"0e-400", 6, true, 0.0},
        {"inf", 3, true, std::numeric_limits<double>::infinity()},
        {"-Infinity", 9, true, -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        for (bool usePortable : {false, true}) {
            // A value that no case expects, so it shows whether a failed read left the output
            // alone.
            double out = 99.0;
            const char* end = c.text + std::strlen(c.text);
            auto r =
                usePortable ? portable::FromChars(c.text, end, out) : FromChars(c.text, end, out);
            SCOPED_TRACE(std::string(c.text) + (usePortable ? " (portable)" : " (build)"));
            EXPECT_EQ(r.ec == std::errc(), c.ok);
            // When nothing could be read, the end position is not part of what is checked.
            if (c.used > 0 || c.ok) {
                EXPECT_EQ(r.ptr - c.text, static_cast<std::ptrdiff_t>(c.used));
            }
            EXPECT_EQ(out, c.ok ? c.value : 99.0);
        }
    }
    float f = 0.0f;
    const char* text = "1e39";
    // 1e39 fits a double but lies beyond the largest float, about 3.4e38, so the limit has to come
    // from the output type.
    EXPECT_EQ(portable::FromChars(text, text + 4, f).ec, std::errc::result_out_of_range);
    text = "0.1";
    ASSERT_EQ(portable::FromChars(text, text + 3, f).ec, std::errc());
    EXPECT_EQ(f, 0.1f);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string StdText(float value) {
    // The shortest text of a float is far below 64 characters, so the error code is not looked at.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// The portable forms against the standard library: random bit patterns, every power of two
// with its neighbours, and the one- and two-decimal values races are made of.
TEST(FloatText, PortableMatchesStandardLibrary) {
    std::vector<float> values;
    // A fixed seed gives the same values on each run, so a mismatch can be repeated.
    std::mt19937 bits(20240607u);
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        // NaN has to stay out: it is unequal even to itself and would fail the round trip below.
        if (std::isfinite(v))
            values.push_back(v);
    }
    // From the smallest subnormal, 2^-149, to the largest power a float can hold.
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        float below = p, above = p;
        // The first turn stores the power itself twice, the next two step one and two floats away
        // on each side. For normal floats the gap below a power of two is half the gap above, so
        // the search for the shortest digits has uneven bounds there.
        for (int k = 0; k < 3; ++k) {
            values.insert(values.end(), {below, above});
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
        }
    }
    for (int k = 0; k <= 100000; ++k) {
        // One decimal from 0 to 10000, and two decimals from 0 to 1000 on the next line.
        values.push_back(static_cast<float>(k) / 10.0f);
        values.push_back(static_cast<float>(k) / 100.0f);
    }
    int mismatches = 0;
    for (float v : values) {
        const std::string expected = StdText(v);
        const std::string got = portable::FloatToText(v);
        // The counter goes up only on a mismatch, and just the first ten are printed, so a broken
        // conversion does not flood the output. The final check still sees the full count.
        if (got != expected && ++mismatches <= 10) {
            ADD_FAILURE() << std::bit_cast<uint32_t>(v) << ": " << got << " != " << expected;
        }
        double d = 0.0, dStd = 0.0;
        float f = 0.0f, fStd = 0.0f;
        const char* b = expected.data();
        const char* e = b + expected.size();
        portable::FromChars(b, e, d);
        std::from_chars(b, e, dStd);
        portable::FromChars(b, e, f);
        std::from_chars(b, e, fStd);
        // The float must come back as the value written. The double is compared only with the
        // library's, since the shortest text of 0.1f read as a double is 0.1, not the float's
        // exact value.
        if ((d != dStd || f != fStd || f != v) && ++mismatches <= 10) {
            ADD_FAILURE() << "reading " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace mw::json
