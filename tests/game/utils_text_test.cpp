/*
 * Checks the text helpers of Utils: number and duration wording, joining of integers, clean-up of
 * escaped text and reading of integers from JSON. The calls are independent and share no state, so
 * most cases are pairs of result and expected text in a table. The inputs sit on and just past the
 * limits where the wording changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Utils.h"

namespace mw {
namespace {

// The result is computed while the table is built, so a failure is reported by its index, counted
// from 0.
struct TextCase {
    std::string got;
    std::string want;
};

TEST(UtilsText, NumberAndTimeTexts) {
    // A larger unit starts only past its limit: 3600 seconds is still 60 minutes, 3601 is 1 hour.
    // TimeAgo moves to days only past 172800 seconds, TimeUntil past 86400. TimeAgo drops the sign
    // and TimeUntil keeps it, so -90 gives -1 minutes. The lowest integers have no positive
    // counterpart of their own type, so removing their sign takes a wider or unsigned one:
    // 2147483648 / 86400 gives 24855 days.
    const TextCase cases[] = {
        {Utils::NiceNumber(1234567), "1,234,567"},
        {Utils::NiceNumber(0), "0"},
        {Utils::NiceNumber(999), "999"},
        {Utils::NiceNumber(1000), "1,000"},
        {Utils::NiceNumber(-1234), "-1,234"},
        {Utils::NiceNumber(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808"},
        {Utils::PadRaceNo("7"), "007"},
        {Utils::PadRaceNo("42"), "042"},
        {Utils::PadRaceNo("123"), "123"},
        {Utils::PadRaceNo("1234"), "1234"},
        {Utils::PadRaceNo(""), ""},
        {Utils::TimeAgo(200000), "2 days ago"},
        {Utils::TimeAgo(90000), "25 hours ago"},
        {Utils::TimeAgo(3601), "1 hours ago"},
        {Utils::TimeAgo(59), "0 minutes ago"},
        {Utils::TimeAgo(172800), "48 hours ago"},
        {Utils::TimeAgo(3600), "60 minutes ago"},
        {Utils::TimeAgo(-200000), "2 days ago"},
        {Utils::TimeAgo(-3601), "1 hours ago"},
        {Utils::TimeAgo(std::numeric_limits<int32_t>::min()), "24855 days ago"},
        {Utils::TimeUntil(90000), "1 days"},
        {Utils::TimeUntil(7200), "2 hours"},
        {Utils::TimeUntil(3600), "60 minutes"},
        {Utils::TimeUntil(86400), "24 hours"},
        {Utils::TimeUntil(-90), "-1 minutes"},
        {Utils::TimeUntilShort(90000), "1d"},
        {Utils::TimeUntilShort(5000), "1h"},
        {Utils::TimeUntilShort(600), "10m"},
        {Utils::TimeUntilShort(-90), "-1m"},
        {Utils::NiceTime(3725), "1h2m"},
        {Utils::NiceTime(59), "0h0m"},
        {Utils::NiceTime(7199), "1h59m"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(UtilsText, ConcatIntsKeepsSeparatorsOfSkippedZeros) {
    const std::vector<int32_t> ints = {3, 0, 5};
    // With the flag off, a zero leaves no digits but its separator stays.
    EXPECT_EQ(Utils::ConcatInts(ints, ",", false), "3,,5");
    EXPECT_EQ(Utils::ConcatInts(ints, ",", true), "3,0,5");
    EXPECT_EQ(Utils::ConcatInts(ints, "", false), "35");
    // Negative numbers are skipped as well: 0 and -2 leave nothing, so two separators stand before
    // the 4.
    EXPECT_EQ(Utils::ConcatInts(std::vector<int32_t>{0, -2, 4}, "-", false), "--4");
    EXPECT_EQ(Utils::ConcatInts({}, ",", true), "");
}

TEST(UtilsText, CleanUpOfServerText) {
    const std::string nbsp = "\xC2\xA0";
    // In the first case three backslashes before a quote come down to one. Four backslashes become
    // two, so a result is not unescaped again. NoOrphanText swaps the last plain space for a
    // non-breaking one, which keeps the final two words on one line. A space at the very start
    // stays, and existing non-breaking spaces do not count as plain ones.
    const TextCase cases[] = {
        // The quote pass runs before the backslash pass.
        {Utils::FixJsonSlashed("a\\\\\\\"b"), "a\\\"b"},
        {Utils::FixJsonSlashed("http:\\/\\/x\\/y"), "http://x/y"},
        {Utils::FixJsonSlashed("\\\\\\\\"), "\\\\"},
        {Utils::FixJsonSlashed("plain"), "plain"},
        {Utils::EscapeQuotes("say \"hi\""), "say \\\"hi\\\""},
        {Utils::UnEscapeQuotes("say \\\"hi\\\""), "say \"hi\""},
        {Utils::StripNBSP("a" + nbsp + "b" + nbsp), "a b "},
        {Utils::NoOrphanText("one two three"), "one two" + nbsp + "three"},
        {Utils::NoOrphanText("single"), "single"},
        {Utils::NoOrphanText(" lead"), " lead"},
        {Utils::NoOrphanText("a b" + nbsp + "c"), "a" + nbsp + "b" + nbsp + "c"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(UtilsText, GetJSONInt32ReadsNumbersAndDigitStrings) {
    JSONObject j = json::Parse(R"({"n":42,"s":"-17","f":3.9,"bad":"x1","big":"99999999999"})");
    EXPECT_EQ(Utils::GetJSONInt32(j, "n"), 42);
    EXPECT_EQ(Utils::GetJSONInt32(j, "s"), -17);
    // The fraction is cut off, not rounded.
    EXPECT_EQ(Utils::GetJSONInt32(j, "f"), 3);
    EXPECT_EQ(Utils::GetJSONInt32(j, "bad"), 0);
    // A number too large for 32 bits gives 0, not the nearest limit. A caller cannot tell this
    // from a real zero or a missing key.
    EXPECT_EQ(Utils::GetJSONInt32(j, "big"), 0);
    EXPECT_EQ(Utils::GetJSONInt32(j, "missing"), 0);
}

}  // namespace
}  // namespace mw
