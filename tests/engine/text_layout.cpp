/*
 * Checks how text becomes lines, glyphs, links and sprite slots. A test gives TextLayout a string
 * with tags and a TextSettings, calls Update, then reads the results, which stay valid for
 * comparison until the text or settings change. Expected positions are mostly built from widths
 * measured by the same layout code, so they do not depend on the exact metrics of the installed
 * fonts. Most tests pass no atlas and so never draw; the last one renders through an atlas and
 * counts its uploads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace mw {
namespace {

// UTF-8 for U+2026, three bytes long; the truncation tests cut three bytes off the end of a line
// to compare with it.
const char kEllipsis[] = "\xE2\x80\xA6";
// UTF-8 for U+00A0, a space at which a line must not break.
const char kNbsp[] = "\xC2\xA0";

// Loads the fonts once for the whole suite, since the tests only read them, and offers helpers to
// measure text and build settings.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The fixture takes ownership from the smart pointer here and deletes the library in
        // TearDownTestSuite.
        fonts_ = FontLibrary::Load({}, &error).release();
        ASSERT_NE(fonts_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }

    // Width of text on one line at the default settings (trailing spaces do not count).
    float Width(std::string_view text, float size = 32) {
        TextLayout l(*fonts_, nullptr);
        TextSettings s;
        s.size = size;
        l.Update(text, s);
        return l.ContentSize().x;
    }
    std::vector<std::string> Lines(const TextLayout& l) {
        std::vector<std::string> out;
        for (const TextLine& line : l.Lines())
            out.push_back(line.text);
        return out;
    }
    // The default height is infinite, so such a box can overflow only in width.
    TextSettings Box(float w, float h = std::numeric_limits<float>::infinity()) {
        TextSettings s;
        s.width = w;
        s.height = h;
        return s;
    }

    static FontLibrary* fonts_;
};
FontLibrary* TextLayoutTest::fonts_ = nullptr;

using Strings = std::vector<std::string>;

TEST_F(TextLayoutTest, WrapsAtSpacesAndAfterHyphens) {
    struct Case {
        std::string text;
        std::string fits;  // the longest first line that must fit
        Strings lines;
    };
    // With room for "known", "well-known fact" first breaks after the hyphen and then at the
    // space. In the non-breaking case "aaa bbb" would fit, but "bbb" is tied to "ccc", so both
    // move down together.
    const Case cases[] = {
        {"one two three", "one two", {"one two", "three"}},
        {"one two three", "one two three", {"one two three"}},
        {"one two three", "three", {"one", "two", "three"}},
        {"well-known fact", "known", {"well-", "known", "fact"}},
        {"a -5 b", "-5", {"a", "-5", "b"}},  // a leading minus is not a break point
        {"aaa bbb" + std::string(kNbsp) + "ccc",
         "aaa bbb",
         {"aaa", "bbb" + std::string(kNbsp) + "ccc"}},
        {"aaa bbb ccc", "aaa bbb", {"aaa bbb", "ccc"}},
    };
    for (const Case& c : cases) {
        TextLayout l(*fonts_, nullptr);
        // The half unit of slack keeps float rounding from wrapping text that is meant to fit
        // exactly.
        l.Update(c.text, Box(Width(c.fits) + 0.5f));
        EXPECT_EQ(Lines(l), c.lines) << c.text;
        EXPECT_FALSE(l.Overflows()) << c.text;
        for (const TextLine& line : l.Lines())
            EXPECT_LE(line.width, Width(c.fits) + 0.5f) << c.text;
    }
}

TEST_F(TextLayoutTest, TrailingSpacesHangAndDoNotForceABreak) {
    TextLayout l(*fonts_, nullptr);
    // The three spaces go past the box edge, yet they neither start a second line nor count in its
    // text or width.
    l.Update("ab   ", Box(Width("ab") + 0.5f));
    EXPECT_EQ(Lines(l), (Strings{"ab"}));
    EXPECT_NEAR(l.Lines()[0].width, Width("ab"), 0.01f);
}

TEST_F(TextLayoutTest, WordLongerThanTheLineBreaksBetweenCharacters) {
    const std::string word = "Supercalifragilistic";
    TextLayout l(*fonts_, nullptr);
    const float w = Width("Super") + 0.5f;
    l.Update("go " + word, Box(w));
    // "go" takes one line, and the long word needs at least three more at the width of "Super".
    ASSERT_GE(l.Lines().size(), 4u);
    EXPECT_EQ(l.Lines().front().text, "go");  // the word starts on a line of its own
    std::string joined;
    for (size_t i = 1; i < l.Lines().size(); ++i) {
        EXPECT_LE(l.Lines()[i].width, w);
        EXPECT_FALSE(l.Lines()[i].text.empty());
        joined += l.Lines()[i].text;
    }
    // Joining the pieces must give the word back, so breaking neither drops a character nor adds a
    // hyphen.
    EXPECT_EQ(joined, word);
    EXPECT_FALSE(l.Overflows());
}

TEST_F(TextLayoutTest, ExplicitBreaksMakeLinesEvenWhenEmpty) {
    TextLayout l(*fonts_, nullptr);
    l.Update("a\n\nb<br>c", TextSettings{});
    EXPECT_EQ(Lines(l), (Strings{"a", "", "b", "c"}));
    const auto& lines = l.Lines();
    // An empty line still takes up height, otherwise the blank line between "a" and "b" would
    // vanish.
    EXPECT_GT(lines[1].height, 0);
    // Lines stack without gaps: a line's top is the previous top plus the previous height.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i].top, lines[i - 1].top + lines[i - 1].height, 1e-3f);
    EXPECT_NEAR(l.ContentSize().y, lines.back().top + lines.back().height, 1e-3f);

    // Without wrapping only explicit breaks end lines.
    TextSettings s = Box(10);
    s.wrap = false;
    l.Update("one two<br>three", s);
    EXPECT_EQ(Lines(l), (Strings{"one two", "three"}));
    // The box is 10 units wide and the lines may not wrap, so they stick out and the layout has to
    // report it.
    EXPECT_TRUE(l.Overflows());
}

TEST_F(TextLayoutTest, AlignmentOffsetsLinesInTheBox) {
    const float w = Width("Race");
    struct Case {
        TextAlign align;
        TextVAlign valign;
        float x;
        float topFraction;  // of the free height
    };
    // With 300 units of width, centring puts half of the free space, (300 - w) / 2, before the
    // text, and right alignment puts all of it there.
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, 0, 0},
        {TextAlign::Center, TextVAlign::Middle, (300 - w) / 2, 0.5f},
        {TextAlign::Right, TextVAlign::Bottom, 300 - w, 1.0f},
    };
    for (const Case& c : cases) {
        TextLayout l(*fonts_, nullptr);
        TextSettings s = Box(300, 200);
        s.align = c.align;
        s.valign = c.valign;
        l.Update("Race", s);
        ASSERT_EQ(l.Lines().size(), 1u);
        const TextLine& line = l.Lines()[0];
        EXPECT_NEAR(line.x, c.x, 0.01f);
        // The free height is 200 minus the line's height: none of it lies above the line at the
        // top, half in the middle, all at the bottom.
        EXPECT_NEAR(line.top, (200 - line.height) * c.topFraction, 0.01f);
        // Glyphs move with their line.
        EXPECT_GE(l.Glyphs().front().rect.x, line.x - 4);
        // Four units of tolerance, as a glyph's ink may reach slightly past the space it advances.
        EXPECT_LE(l.Glyphs().back().rect.x + l.Glyphs().back().rect.w, line.x + line.width + 4);
    }
}

TEST_F(TextLayoutTest, LinkSpanningALineBreakHasOneRectPerLine) {
    TextLayout l(*fonts_, nullptr);
    // The box holds "see the big", so the line breaks inside the link, before "race".
    l.Update("see <link=race7>the big race</link> now", Box(Width("see the big") + 0.5f));
    ASSERT_EQ(Lines(l), (Strings{"see the big", "race now"}));
    ASSERT_EQ(l.Links().size(), 1u);
    const LinkRegion& link = l.Links()[0];
    EXPECT_EQ(link.id, "race7");
    ASSERT_EQ(link.rects.size(), 2u);
    const auto& lines = l.Lines();
    // First part starts after "see " and ends at the line's end (no trailing space).
    EXPECT_NEAR(link.rects[0].x, Width("see x") - Width("x"), 0.5f);
    // The space at the break is not part of the clickable area.
    EXPECT_NEAR(link.rects[0].x + link.rects[0].w, lines[0].width, 0.5f);
    EXPECT_NEAR(link.rects[0].y, lines[0].top, 1e-3f);
    EXPECT_NEAR(link.rects[1].x, 0, 1e-3f);
    EXPECT_NEAR(link.rects[1].w, Width("race"), 0.5f);
    EXPECT_NEAR(link.rects[1].y, lines[1].top, 1e-3f);

    EXPECT_EQ(l.LinkAt(link.rects[0].Center()), "race7");
    EXPECT_EQ(l.LinkAt(link.rects[1].Center()), "race7");
    // A point on a line but outside a link gives an empty id.
    EXPECT_EQ(l.LinkAt({2, lines[0].top + 5}), "");                      // on "see"
    EXPECT_EQ(l.LinkAt({Width("race now") - 2, lines[1].top + 5}), "");  // on "now"
}

TEST_F(TextLayoutTest, TwoLinksOnALineAreSeparate) {
    TextLayout l(*fonts_, nullptr);
    // Touching links are kept apart, and the id "a" used twice gives two regions, so an id does
    // not identify a region on its own.
    l.Update("<link=a>x</link><link=b>y</link> <link=a>z</link>", TextSettings{});
    ASSERT_EQ(l.Links().size(), 3u);
    EXPECT_EQ(l.Links()[0].id, "a");
    EXPECT_EQ(l.Links()[1].id, "b");
    EXPECT_EQ(l.Links()[2].id, "a");
    // There is no gap between the first two links: the second starts where the first ends.
    EXPECT_NEAR(l.Links()[1].rects[0].x, l.Links()[0].rects[0].x + l.Links()[0].rects[0].w, 1e-3f);
}

TEST_F(TextLayoutTest, SpritesTakeASlotInTheFlow) {
    TextLayout l(*fonts_, nullptr);
    // A sprite is named either by number or by name; for a name the index stays at -1.
    l.Update("<sprite=0>100 <sprite name=bone>5", TextSettings{});
    ASSERT_EQ(l.Sprites().size(), 2u);
    const SpriteSlot& cash = l.Sprites()[0];
    const SpriteSlot& bone = l.Sprites()[1];
    EXPECT_EQ(cash.index, 0);
    EXPECT_EQ(bone.name, "bone");
    EXPECT_EQ(bone.index, -1);
    EXPECT_FLOAT_EQ(cash.rect.x, 0);
    // Without an aspect function a sprite is a square as large as the font size.
    EXPECT_FLOAT_EQ(cash.rect.w, 32);
    EXPECT_FLOAT_EQ(cash.rect.h, 32);
    // The sprite sits within its line and the digits follow it.
    const TextLine& line = l.Lines()[0];
    EXPECT_GE(cash.rect.y, line.top - 0.01f);
    EXPECT_LE(cash.rect.y + cash.rect.h, line.top + line.height + 0.01f);
    // Width ignores trailing spaces, so the width of "100 " is found by measuring "100 x" and
    // taking "x" away. The 32 is the first sprite.
    EXPECT_NEAR(bone.rect.x, 32 + Width("100 x") - Width("x"), 0.5f);
    // Two sprites of 32 units make the 64; the rest is the text with its inner space.
    EXPECT_NEAR(line.width, 64 + Width("100 5"), 0.5f);

    // Told an aspect, a sprite widens; in a bigger size it grows.
    l.SetSpriteAspect([](const SpriteSlot& s) { return s.name == "bone" ? 2.0f : 1.0f; });
    // At size 64 with an aspect of 2 the bone is 64 high and 128 wide, and it starts at 32, right
    // after the first sprite.
    l.Update("<sprite=0><size=64><sprite name=bone></size>", TextSettings{});
    ASSERT_EQ(l.Sprites().size(), 2u);
    EXPECT_FLOAT_EQ(l.Sprites()[1].rect.x, 32);
    EXPECT_FLOAT_EQ(l.Sprites()[1].rect.w, 128);
    EXPECT_FLOAT_EQ(l.Sprites()[1].rect.h, 64);
}

TEST_F(TextLayoutTest, SpriteStaysWithTheNumberItPrefixes) {
    TextLayout l(*fonts_, nullptr);
    // Wide enough for "Prize:" or for the sprite with its number, but not for both. The break has
    // to fall at the space and not between the sprite and "1,500".
    l.Update("Prize: <sprite=0>1,500", Box(std::max(Width("Prize:"), 32 + Width("1,500")) + 2));
    ASSERT_EQ(l.Lines().size(), 2u);
    // In a line's text a sprite appears as U+FFFC. The literal is split because a hex escape takes
    // in every hex digit that follows, so the "1" would become part of it.
    EXPECT_EQ(l.Lines()[1].text,
              "\xEF\xBF\xBC"
              "1,500");
    ASSERT_EQ(l.Sprites().size(), 1u);
    EXPECT_FLOAT_EQ(l.Sprites()[0].rect.x, 0);
    EXPECT_NEAR(l.Sprites()[0].rect.y, l.Lines()[1].top, l.Lines()[1].height);
}

TEST_F(TextLayoutTest, TruncateCutsWithAnEllipsis) {
    // One line too wide: cut to fit, ellipsis at its end.
    TextLayout l(*fonts_, nullptr);
    // Exactly as wide as "Sir Lancelot", so the ellipsis has to displace some of that name's
    // letters; the check below asks only for "Sir Lance" at the start.
    TextSettings s = Box(Width("Sir Lancelot"));
    s.wrap = false;
    s.overflow = TextOverflow::Truncate;
    l.Update("Sir Lancelot of the Lake", s);
    ASSERT_EQ(l.Lines().size(), 1u);
    const std::string shown = l.Lines()[0].text;
    EXPECT_EQ(shown.substr(shown.size() - 3), kEllipsis);
    EXPECT_EQ(shown.rfind("Sir Lance", 0), 0u);
    EXPECT_LE(l.Lines()[0].width, s.width + 0.01f);
    EXPECT_TRUE(l.Truncated());
    // Cut text counts as truncated, not as overflowing, because what remains fits the box.
    EXPECT_FALSE(l.Overflows());

    // Too many lines: the last one that fits ends in the ellipsis.
    TextLayout m(*fonts_, nullptr);
    m.Update("a\nb", TextSettings{});
    // Measured first, so the box below can be made to hold exactly two lines.
    const float lineHeight = m.Lines()[0].height;
    // One unit more than two lines is room for a second line but not for a third.
    s = Box(Width("one two"), lineHeight * 2 + 1);
    s.overflow = TextOverflow::Truncate;
    m.Update("one two three four five six", s);
    ASSERT_EQ(m.Lines().size(), 2u);
    EXPECT_EQ(m.Lines()[0].text, "one two");
    EXPECT_EQ(m.Lines()[1].text.substr(m.Lines()[1].text.size() - 3), kEllipsis);
    EXPECT_LE(m.Lines()[1].width, s.width + 0.01f);
    EXPECT_TRUE(m.Truncated());
    EXPECT_FALSE(m.Overflows());

    // The same text left to overflow says so.
    s.overflow = TextOverflow::Overflow;
    // The text is unchanged, but the new overflow mode alone makes Update lay it out again.
    m.Update("one two three four five six", s);
    EXPECT_GT(m.Lines().size(), 2u);
    EXPECT_TRUE(m.Overflows());
    EXPECT_FALSE(m.Truncated());
}

TEST_F(TextLayoutTest, SizesAndLineSpacingSetLineHeights) {
    TextLayout l(*fonts_, nullptr);
    // 200% doubles the default size and 16 is half of it, so the lines are twice and half as high
    // as the first. The last tag is left open and holds to the end of the text.
    l.Update("a\n<size=200%>a</size>\n<size=16>a", TextSettings{});
    ASSERT_EQ(l.Lines().size(), 3u);
    const float h = l.Lines()[0].height;
    EXPECT_NEAR(l.Lines()[1].height, 2 * h, 0.1f);
    EXPECT_NEAR(l.Lines()[2].height, h / 2, 0.1f);
    TextSettings s;
    s.lineSpacing = 1.5f;
    l.Update("a\nb", s);
    // The first line starts at 0, so spacing of 1.5 puts the second at one and a half line
    // heights.
    EXPECT_NEAR(l.Lines()[1].top, 1.5f * h, 0.1f);
}

TEST_F(TextLayoutTest, RecomputesOnlyWhenTextOrSettingsChange) {
    TextLayout l(*fonts_, nullptr);
    TextSettings s = Box(200);
    // Update returns true when it laid the text out and false when the earlier result still holds.
    // The three true calls here make up the count of 3 at the end.
    EXPECT_TRUE(l.Update("hello", s));
    EXPECT_FALSE(l.Update("hello", s));
    s.width = 100;
    EXPECT_TRUE(l.Update("hello", s));
    EXPECT_TRUE(l.Update("hello!", s));
    EXPECT_FALSE(l.Update("hello!", s));
    EXPECT_EQ(l.Recomputes(), 3);
}

TEST_F(TextLayoutTest, PixelScaleKeepsUnitsAndSharpensGlyphs) {
    TextLayout a(*fonts_, nullptr), b(*fonts_, nullptr);
    TextSettings s;
    a.Update("Kennel", s);
    // Doubling the pixels per unit may alter rounding slightly, but the size in layout units has
    // to stay the same.
    s.pixelScale = 2;
    b.Update("Kennel", s);
    EXPECT_NEAR(a.ContentSize().x, b.ContentSize().x, 1.0f);
    EXPECT_NEAR(a.ContentSize().y, b.ContentSize().y, 0.5f);
}

TEST_F(TextLayoutTest, ColoursComeFromTagsOrTheSettings) {
    TextLayout l(*fonts_, nullptr);
    TextSettings s;
    s.color = Color(1, 1, 1, 0.5f);
    l.Update("a<color=#ff0000>b", s);
    ASSERT_EQ(l.Glyphs().size(), 2u);
    EXPECT_EQ(l.Glyphs()[0].color, Color(1, 1, 1, 0.5f));
    // The tag sets red, green and blue only; the alpha of 0.5 still comes from the settings, so
    // text can be faded as a whole.
    EXPECT_EQ(l.Glyphs()[1].color, Color(1, 0, 0, 0.5f));
}

TEST_F(TextLayoutTest, FallsBackForGlyphsTheFamilyLacks) {
    // The main family has no star, so the glyph has to come from another font; the result names
    // the font because a glyph index means nothing without it.
    ResolvedGlyph star = fonts_->Resolve(0x2605, false, false);  // black star
    ASSERT_NE(star.font, nullptr);
    EXPECT_NE(star.glyph, 0);
    EXPECT_NE(star.font->Path().find("DejaVu"), std::string::npos);
    ResolvedGlyph a = fonts_->Resolve('a', true, false);
    EXPECT_NE(a.font->Path().find("Lato-Bold"), std::string::npos);
}

TEST_F(TextLayoutTest, SurvivesArbitraryTagSoup) {
    // Server and chat texts reach the parser unchecked: fragments of tags, broken UTF-8 and
    // odd boxes must lay out without faults (the sanitizers watch this one).
    const char* pieces[] = {"<b>",         "</b>",
                            "<i>",         "<color=#ff0000>",
                            "</color>",    "<size=5>",
                            "<size=300%>", "</size>",
                            "<link=a>",    "</link>",
                            "<sprite=3>",  "<sprite name=x>",
                            "<br>",        "\n",
                            " ",           "-",
                            "\xC2\xA0",    "word",
                            "<",           ">",
                            "\xE2\x82",    "\xF0\x9F\x90\x95",
                            "WWWWWWWWWW"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&] {
        // A linear congruential step; unsigned arithmetic wraps without undefined behaviour. The
        // low bits of such a sequence repeat quickly and the lowest just alternates, so the shift
        // drops eight of them before callers take remainders.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Picks 0 to 29 pieces, so the empty text is tried as well.
        for (uint32_t k = next() % 30; k > 0; --k)
            text += pieces[next() % std::size(pieces)];
        TextLayout l(*fonts_, nullptr);
        // Widths from 0 to 199 and heights from 0 to 149 include boxes with no room at all.
        TextSettings s = Box(static_cast<float>(next() % 200), static_cast<float>(next() % 150));
        s.wrap = next() % 2;
        s.overflow = next() % 2 ? TextOverflow::Truncate : TextOverflow::Overflow;
        s.align = static_cast<TextAlign>(next() % 3);
        l.Update(text, s);
        // Even empty text has to give one line, which lets callers read the first line without a
        // check.
        ASSERT_FALSE(l.Lines().empty()) << text;
        for (const LinkRegion& link : l.Links())
            for (const Rect& r : link.rects)
                EXPECT_GE(r.w, 0) << text;
        // Cut text fits any box wider than one big glyph and the ellipsis.
        if (s.overflow == TextOverflow::Truncate && s.width >= 80 &&
            text.find("300%") == std::string::npos) {
            for (const TextLine& line : l.Lines())
                EXPECT_LE(line.width, s.width + 0.01f) << text;
        }
    }
}

TEST_F(TextLayoutTest, DrawsThroughTheAtlasUploadingOnlyChanges) {
    auto renderer = SoftwareRenderer::Create(200, 60);
    ASSERT_NE(renderer, nullptr);
    GlyphAtlas atlas(*renderer);
    // This layout gets a real atlas, because Draw needs glyph images and not just positions.
    TextLayout l(*fonts_, &atlas);
    SpriteBatch batch(*renderer);
    TextSettings s;
    s.color = Color::FromRGB(0xFFB000);
    l.Update("<b>Go</b>", s);
    // Draws the same text three times; only the first frame should have glyphs to upload.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->BeginFrame(Color::Black());
        batch.Reset();
        l.Draw(batch, {10, 10}, 1.0f);
        batch.Flush();
        renderer->EndFrame();
    }
    EXPECT_EQ(atlas.Uploads(), 1);
    // Drawing reuses the layout made by Update and does not compute it again.
    EXPECT_EQ(l.Recomputes(), 1);
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    // Somewhere inside the "G" the accent colour shows.
    int best = 0;
    // Steps over four bytes per pixel and takes the first as red. The text colour has red at 255
    // on black, so a fully covered pixel comes close to that, while blended edges stay lower.
    for (size_t i = 0; i < px.size(); i += 4)
        best = std::max(best, static_cast<int>(px[i]));
    EXPECT_GE(best, 250);
    l.Update("<b>Go!</b>", s);
    renderer->BeginFrame(Color::Black());
    l.Draw(batch, {10, 10}, 1.0f);
    batch.Flush();
    // The new "!" is the only glyph not yet in the atlas, and it costs one more upload.
    EXPECT_EQ(atlas.Uploads(), 2);
}

}  // namespace
}  // namespace mw
