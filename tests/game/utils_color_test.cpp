/*
 * Checks the colour helpers of Utils: conversion to and from packed integers and hex text,
 * dimming, contrast colours, random colours and the filling of a palette row. Channels are floats
 * from 0 to 1, and most checks go through one comparison that allows for rounding. The packed form
 * is compared exactly, because there a rounding slip changes a whole step.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/Utils.h"

namespace mw {
namespace {

// Compares channel by channel and goes on after a mismatch, so one failure shows each channel that
// is off, with the label of its case.
void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

TEST(UtilsColor, Conversions) {
    struct Case {
        const char* what;
        Color got;
        Color want;
    };
    // Bytes are divided by 255, and bits above the low 24 of an integer are ignored. Alpha keeps
    // its low eight bits: 256 + 51 becomes 51, and 51 / 255 = 0.2. Missing or non-hex digit pairs
    // read as 0. The contrast colour adds or subtracts 0.5 per channel, held within 0 and 1, and
    // comes out opaque whatever alpha went in.
    const Case cases[] = {
        {"int", Utils::IntToColor(0xFF8000), {1, 128 / 255.0f, 0, 1}},
        {"int high bits", Utils::IntToColor(0xAB0000FF), {0, 0, 1, 1}},
        {"hex", Utils::HexToColor("D05C71", 255), {208 / 255.0f, 92 / 255.0f, 113 / 255.0f, 1}},
        {"hex lower, alpha masked",
         Utils::HexToColor("feffe3", 256 + 51),
         {254 / 255.0f, 1, 227 / 255.0f, 0.2f}},
        {"hex extra characters", Utils::HexToColor("00FF00AA", 255), {0, 1, 0, 1}},
        {"hex short", Utils::HexToColor("FF", 255), {1, 0, 0, 1}},
        {"hex not hex", Utils::HexToColor("zzFFzz", 0), {0, 1, 0, 0}},
        {"percent", Utils::ColorPercent({0.5f, 1, 0.2f, 0.3f}, 0.5f), {0.25f, 0.5f, 0.1f, 1}},
        {"inverse of dark", Utils::PickInverseColor({0.1f, 0.2f, 0.9f, 0.4f}), {0.6f, 0.7f, 1, 1}},
        {"inverse of light", Utils::PickInverseColor({1, 0.9f, 0.3f, 0}), {0.5f, 0.4f, 0, 1}},
    };
    for (const Case& c : cases)
        ExpectColor(c.got, c.want, c.what);
}

TEST(UtilsColor, ColorToUIntTruncatesAndKeepsChannelsApart) {
    EXPECT_EQ(Utils::ColorToUInt({1, 0.5f, 0, 0.1f}), 0xFF7F00u);  // 127.5 truncates to 127
    // Truncation makes this round trip delicate: 0x12 is 18, and 18 / 255 * 255 must not land just
    // under 18 and come back as 17.
    EXPECT_EQ(Utils::ColorToUInt(Utils::HexToColor("12AB9C", 0)), 0x12AB9Cu);
    // A channel above 1 must not carry into red.
    EXPECT_EQ(Utils::ColorToUInt({0, 2.0f, -1.0f, 1}), 0x00FF00u);
}

// With green alone only one weight counts, so the switch lies at 0.28 / 0.587, about 0.477,
// between the two inputs.
TEST(UtilsColor, InverseThresholdUsesWeightedChannelsSquared) {
    // Pure green at 0.47: brightness = 0.587 * 0.47 = 0.2759 < 0.28, so it is lightened.
    ExpectColor(Utils::PickInverseColor({0, 0.47f, 0}), {0.5f, 0.97f, 0.5f, 1}, "below");
    // At 0.48 brightness is 0.2818: darkened.
    ExpectColor(Utils::PickInverseColor({0, 0.48f, 0}), {0, 0, 0, 1}, "above");
}

TEST(UtilsColor, RandomSolidColorIsOpaqueAndInRange) {
    // The draws are random, so many are taken to give a stray channel a chance to show.
    for (int i = 0; i < 200; ++i) {
        Color c = Utils::RandomSolidColor();
        for (float ch : {c.r, c.g, c.b}) {
            EXPECT_GE(ch, 0.0f);
            EXPECT_LE(ch, 1.0f);
        }
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST(UtilsColor, PaletteRowGroupsAndShades) {
    std::array<Color, 16> row;
    row.fill(Color::Clear());
    const Color c1{1, 0.5f, 0, 0.25f}, c2{0, 0, 1, 1}, c3{0.5f, 1, 0.5f, 0.75f};
    Utils::ColorPalette(row, c1, c2, c3);
    ExpectColor(row[0], Color::Clear(), "pixel 0 untouched");
    // The row holds the third colour before the second, so the groups are listed in that order.
    const Color* groups[3] = {&c1, &c3, &c2};
    for (int g = 0; g < 3; ++g) {
        const Color& c = *groups[g];
        // Group g starts at pixel 1 + 4g, which gives pixels 1, 5 and 9. The three darker shades
        // are opaque whatever the source alpha; the fourth pixel is the source colour unchanged.
        ExpectColor(row[1 + g * 4], {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1}, "0.7");
        ExpectColor(row[2 + g * 4], {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1}, "0.8");
        ExpectColor(row[3 + g * 4], {c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, 1}, "0.9");
        ExpectColor(row[4 + g * 4], c, "own colour and alpha");
    }
    ExpectColor(row[13], Color::Clear(), "past pixel 12 untouched");

    std::array<Color, 6> shortRow;
    Utils::ColorPalette(shortRow, c1, c2, c3);  // writes what fits, nothing past the end
    // Pixels 1 to 4 take the first group, so the last pixel holds the first shade of the next: 0.5
    // * 0.7 = 0.35 for red.
    ExpectColor(shortRow[5], {c3.r * 0.7f, c3.g * 0.7f, c3.b * 0.7f, 1}, "short row");
}

}  // namespace
}  // namespace mw
