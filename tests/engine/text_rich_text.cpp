/*
 * These tests pin down how the rich text parser turns markup into runs of text, sprites and line
 * breaks, each with its own style. Most cases go through Describe, which parses an input and
 * flattens every run into one short string, so a whole parse compares as a list and a failure
 * prints readably. The rest look at runs, plain text, UTF-8 decoding or size resolution directly.
 * Malformed tags must survive as visible text, while surplus closing tags vanish.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace mw {
namespace {

std::string TextOf(const RichRun& r) {
    return Utf8::Encode(r.text);
}

// Each run of a parse as "text|flags", flags: b, i, c=rrggbb, s=N or s=N%, l=id.
std::vector<std::string> Describe(std::string_view input) {
    std::vector<std::string> out;
    const RichText parsed = RichText::Parse(input);
    for (const RichRun& r : parsed.Runs()) {
        std::string d;
        if (r.kind == RichRun::Kind::LineBreak) {
            d = "<br>";
        } else if (r.kind == RichRun::Kind::Sprite) {
            d = r.spriteName.empty() ? "[sprite " + std::to_string(r.spriteIndex) + "]"
                                     : "[sprite " + r.spriteName + "]";
        } else {
            d = TextOf(r);
        }
        // The bar goes in even when no flags follow. It also shields a trailing space in the text
        // from the trimming at the end: "1 < 2 " becomes "1 < 2 |", whose last character is the
        // bar.
        d += "|";
        if (r.style.bold)
            d += "b ";
        if (r.style.italic)
            d += "i ";
        if (r.style.color) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "c=%06x ", r.style.color->ToRGB());
            d += hex;
            // Alpha is listed only when the color is not opaque, so six-digit colors stay short.
            // Adding 0.5 rounds to the nearest byte: 0x80 is stored as about 0.502 and comes back
            // as 128.
            if (r.style.color->a < 1.0f)
                d += "a=" + std::to_string(static_cast<int>(r.style.color->a * 255 + 0.5f)) + " ";
        }
        // A size of 0 is what a style has when no size tag applies, so it prints nothing.
        if (r.style.size > 0)
            d += "s=" + std::to_string(static_cast<int>(r.style.size)) +
                 (r.style.sizePercent ? "% " : " ");
        if (!r.style.link.empty())
            d += "l=" + r.style.link + " ";
        if (!d.empty() && d.back() == ' ')
            d.pop_back();
        out.push_back(d);
    }
    return out;
}

using Runs = std::vector<std::string>;

TEST(RichTextTest, EveryTagStylesItsRun) {
    struct Case {
        const char* input;
        Runs runs;
    };
    // No case expects an empty run: a tag that closes at the end of the input leaves nothing
    // behind it. "\r\n" counts as one break, not two. An unquoted link id may contain a space.
    const Case cases[] = {
        {"plain", {"plain|"}},
        {"<b>bold</b> no", {"bold|b", " no|"}},
        {"<i>it</i>", {"it|i"}},
        {"<color=#ff8000>or</color>x", {"or|c=ff8000", "x|"}},
        {"<color=#FF000080>half</color>", {"half|c=ff0000 a=128"}},
        {"<size=40>big</size>", {"big|s=40"}},
        {"<size=50%>small</size>", {"small|s=50%"}},
        {"<link=race42>go</link>", {"go|l=race42"}},
        {"<link=\"open kennel\">k</link>", {"k|l=open kennel"}},
        {"<link=ViewRunner 12>Rex</link>", {"Rex|l=ViewRunner 12"}},
        {"<B>caps</B>", {"caps|b"}},
        {"a<br>b", {"a|", "<br>|", "b|"}},
        {"a\nb", {"a|", "<br>|", "b|"}},
        {"a\r\nb", {"a|", "<br>|", "b|"}},
        {"<sprite=0>100", {"[sprite 0]|", "100|"}},
        {"<sprite name=bone>", {"[sprite bone]|"}},
        {"<sprite name=\"gold coin\">", {"[sprite gold coin]|"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(c.input), c.runs) << c.input;
}

TEST(RichTextTest, TagsNestAndCloseInnermostFirst) {
    EXPECT_EQ(Describe("<b>a<i>b</i>c</b>d"), (Runs{"a|b", "b|b i", "c|b", "d|"}));
    EXPECT_EQ(Describe("<color=#ff0000>r<color=#00ff00>g</color>r</color>w"),
              (Runs{"r|c=ff0000", "g|c=00ff00", "r|c=ff0000", "w|"}));
    EXPECT_EQ(Describe("<size=40>a<size=20>b</size>c</size>"),
              (Runs{"a|s=40", "b|s=20", "c|s=40"}));
    // Closing the inner bold leaves the outer one in force, so x and y have equal styles and must
    // come out as a single run.
    EXPECT_EQ(Describe("<b><b>x</b>y</b>z"), (Runs{"xy|b", "z|"}));
    // Sprites and breaks carry the style around them: a coin inside a link is part of it.
    EXPECT_EQ(Describe("<link=shop><sprite=1>5</link>"), (Runs{"[sprite 1]|l=shop", "5|l=shop"}));
}

TEST(RichTextTest, MalformedOrUnknownTagsStayLiteral) {
    // Each entry breaks one rule, such as a wrong digit count, a size that is not positive and
    // finite, an empty value, or a missing quote or bracket. Unlike a link id, a sprite name with
    // a space needs quotes.
    const char* literal[] = {
        "<color=red>x", "<color=#12345>x",   "<color=#gg0000>x", "<size=abc>x", "<size=-3>x",
        "<size=0>x",    "<size=>x",          "<sprite=x>",       "<sprite=-1>", "<sprite name=>",
        "<link=>x",     "<link=\"abc>x",     "<foo>x",           "a < b",       "<b",
        "x>y",          "<sprite name=a b>", "<size=inf>x",      "<size=nan>x",
    };
    for (const char* in : literal) {
        RichText t = RichText::Parse(in);
        EXPECT_EQ(t.PlainText(), in);
        for (const RichRun& r : t.Runs()) {
            EXPECT_EQ(r.kind, RichRun::Kind::Text) << in;
            EXPECT_EQ(r.style, RichStyle{}) << in;
        }
    }
    // A stray '<' does not swallow the tag that follows it.
    EXPECT_EQ(Describe("<<b>x</b>"), (Runs{"<|", "x|b"}));
    EXPECT_EQ(Describe("1 < 2 <b>x"), (Runs{"1 < 2 |", "x|b"}));
}

TEST(RichTextTest, ClosingTagsWithoutOpeningAreDropped) {
    // Dropped tags must not split the text either: a and b end up in one run.
    EXPECT_EQ(Describe("a</b></i></color></size></link>b"), (Runs{"ab|"}));
    EXPECT_EQ(Describe("<b>x</b></b>y"), (Runs{"x|b", "y|"}));
}

TEST(RichTextTest, DecodesUtf8AndKeepsNoBreakSpace) {
    RichText t = RichText::Parse("\xC3\xA9\xC2\xA0\xE2\x82\xAC <sprite=0>");
    // An assertion that ends the test, because the next line indexes the first run.
    ASSERT_EQ(t.Runs().size(), 2u);
    EXPECT_EQ(t.Runs()[0].text, (std::u32string{0xE9, 0xA0, 0x20AC, ' '}));
    // A sprite appears in plain text as U+FFFC, the object replacement character, encoded as EF BF
    // BC.
    EXPECT_EQ(t.PlainText(), "\xC3\xA9\xC2\xA0\xE2\x82\xAC \xEF\xBF\xBC");
    // Broken sequences become replacement characters instead of being lost or overread.
    EXPECT_EQ(Utf8::Decode("a\xE2\x82"), (std::u32string{'a', 0xFFFD, 0xFFFD}));
    // C0 AF is an overlong encoding of '/', which UTF-8 forbids, so each byte is replaced on its
    // own.
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
}

TEST(RichTextTest, SizeResolvesAgainstTheBase) {
    RichStyle plain, absolute, percent;
    absolute.size = 40;
    percent.size = 150;
    percent.sizePercent = true;
    EXPECT_FLOAT_EQ(plain.SizeFor(32), 32);
    EXPECT_FLOAT_EQ(absolute.SizeFor(32), 40);
    // 150 percent of the base 32 is 48; a style without a size returns the base itself.
    EXPECT_FLOAT_EQ(percent.SizeFor(32), 48);
}

}  // namespace
}  // namespace mw
