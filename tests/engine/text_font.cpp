/*
 * Checks that fonts load, measure and fail as expected, first for a single Font and then for a
 * FontLibrary that picks faces by style. A failed load returns null and puts a message naming the
 * path into the caller's string.
 */
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace mw {
namespace {

TEST(FontTest, MissingOrBrokenFontIsAOneLineError) {
    std::string error;
    EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
    EXPECT_EQ(error, "cannot load font '/no/such/font.ttf': No such file or directory");

    // This file exists and can be read, so the failure has to come from its contents and not from
    // opening it.
    const std::string notAFont = std::string(MARROWIND_SOURCE_DIR) + "/CMakeLists.txt";
    EXPECT_EQ(Font::Load(notAFont, &error), nullptr);
    EXPECT_EQ(error, "cannot load font '" + notAFont + "': not a TrueType font");

    FontPaths paths;
    paths.bold = "/no/such/Bold.ttf";
    EXPECT_EQ(FontLibrary::Load(paths, &error), nullptr);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(error.find("'/no/such/Bold.ttf'"), std::string::npos);
}

TEST(FontTest, ReadsMetricsAndKerning) {
    auto font = Font::Load("/usr/share/fonts/truetype/lato/Lato-Regular.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->Ascent(), 0.5f);
    EXPECT_LT(font->Descent(), 0.0f);
    const int a = font->GlyphIndex('A'), v = font->GlyphIndex('V');
    ASSERT_NE(a, 0);
    // Glyph 0 means the font lacks the character, which is why 'A' is first checked to be
    // non-zero.
    EXPECT_EQ(font->GlyphIndex(0x2605), 0);
    EXPECT_GT(font->Advance(a), 0.3f);
    EXPECT_LT(font->Kerning(a, v), 0.0f);  // "AV" pulls together
    GlyphBox box = font->Box(a, 32);
    EXPECT_GT(box.Width(), 10);
    EXPECT_LT(box.y0, 0);  // above the baseline
}

TEST(FontTest, StylesWithoutAPathUseTheRegularFace) {
    FontPaths paths;
    // Empties all paths but the regular one.
    paths.bold = paths.italic = paths.boldItalic = paths.fallback = paths.fallbackBold = "";
    auto lib = FontLibrary::Load(paths);
    ASSERT_NE(lib, nullptr);
    // Compares addresses: the styles share one face object and not merely equal copies.
    EXPECT_EQ(&lib->Face(true, true), &lib->Face(false, false));
    EXPECT_EQ(lib->Resolve(0x2605, false, false).glyph, 0);  // no fallback: missing box
}

}  // namespace
}  // namespace mw
