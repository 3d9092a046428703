/*
 * Turns tagged UTF-8 text into a flat list of runs that each carry their complete style, so a
 * reader of the runs never has to follow nesting. Parse walks the decoded characters, keeps the
 * open tags in a StyleStack and stamps the stack's current state on each run it adds. A tag it
 * cannot understand goes back into the output as ordinary characters, so parsing has no failure
 * result. Escape is applied before Parse, to text that must not open tags; PlainText reads the
 * runs back without their styles.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <cmath>

#include "engine/text/Utf8.h"

namespace mw {

// Zero or less means no size was set. With a base of 32, size=150% gives 32 * 150 / 100 = 48,
// while size=20 gives 20 whatever the base is.
float RichStyle::SizeFor(float baseSize) const {
    if (size <= 0.0f)
        return baseSize;
    return sizePercent ? baseSize * size / 100.0f : size;
}

namespace {

// The open tags while parsing; closing a tag restores what was before it.
struct StyleStack {
    std::vector<Color> colors;
    std::vector<std::pair<float, bool>> sizes;
    std::vector<std::string> links;
    // Bold and italic carry no value to restore, so a depth count is enough: after two opening
    // tags and one closing tag the text is still bold.
    int bold = 0;
    int italic = 0;

    RichStyle Current() const {
        RichStyle s;
        if (!colors.empty())
            s.color = colors.back();
        if (!sizes.empty()) {
            s.size = sizes.back().first;
            s.sizePercent = sizes.back().second;
        }
        if (!links.empty())
            s.link = links.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        return s;
    }
};

// Lowers ASCII letters only and keeps the byte length, so an offset found in the result is also
// valid in the original.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A tag value: the text, or the text between matching double quotes. Nothing when the quotes
// do not match or the value is empty.
std::optional<std::string> Value(std::string_view v) {
    if (!v.empty() && v.front() == '"') {
        // A lone quote is both front and back, so the length has to be checked as well.
        if (v.size() < 2 || v.back() != '"')
            return std::nullopt;
        v = v.substr(1, v.size() - 2);
        if (v.find('"') != std::string_view::npos)
            return std::nullopt;
    } else if (v.find('"') != std::string_view::npos || v.find(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    if (v.empty())
        return std::nullopt;
    return std::string(v);
}

// The whole text must be a number: "12" passes, "12px" and an empty text do not. from_chars
// ignores the locale, so the decimal separator is always a point.
std::optional<float> Number(std::string_view v) {
    float f = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    if (ec != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return f;
}

}  // namespace

// Extends the last run while the style stays equal, so a tag pair with nothing between it does not
// split the text. A sprite or line break always ends the run.
void RichText::AddText(char32_t c, const RichStyle& style) {
    if (runs_.empty() || runs_.back().kind != RichRun::Kind::Text || !(runs_.back().style == style))
        runs_.push_back({RichRun::Kind::Text, {}, -1, {}, style});
    runs_.back().text.push_back(c);
}

std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is enough, because in UTF-8 the value of '<' never occurs inside a
    // multi-byte character.
    for (char c : text) {
        if (c == '<') {
            out += "\xE2\x80\xB9";  // single left-pointing angle quotation mark
        } else {
            out += c;
        }
    }
    return out;
}

RichText RichText::Parse(std::string_view text) {
    RichText out;
    StyleStack stack;
    const std::u32string chars = Utf8::Decode(text);
    const size_t n = chars.size();
    for (size_t i = 0; i < n; ++i) {
        char32_t c = chars[i];
        if (c == '\n') {
            out.runs_.push_back({RichRun::Kind::LineBreak, {}, -1, {}, stack.Current()});
            continue;
        }
        // Dropping '\r' makes "\r\n" a single break.
        if (c == '\r')
            continue;
        if (c != '<') {
            out.AddText(c, stack.Current());
            continue;
        }
        // The search also stops at another '<', so in "a < b <i>c" the first one becomes text and
        // the second still opens its tag.
        size_t close = i + 1;
        while (close < n && chars[close] != '>' && chars[close] != '<')
            ++close;
        if (close >= n || chars[close] != '>') {
            out.AddText(c, stack.Current());
            continue;
        }
        const std::string tag =
            Utf8::Encode(std::u32string_view(chars).substr(i + 1, close - i - 1));
        // Lower case is used for matching only. Values are cut from tag itself, so link ids and
        // sprite names keep their case.
        const std::string lower = Lower(tag);
        const size_t eq = tag.find('=');
        const std::string name = Lower(tag.substr(0, eq));
        const std::string_view value =
            eq == std::string::npos ? std::string_view() : std::string_view(tag).substr(eq + 1);

        bool known = true;
        if (lower == "b") {
            ++stack.bold;
        } else if (lower == "/b") {
            // Held at zero, or a stray closing tag would cancel the next opening one.
            stack.bold = std::max(0, stack.bold - 1);
        } else if (lower == "i") {
            ++stack.italic;
        } else if (lower == "/i") {
            stack.italic = std::max(0, stack.italic - 1);
        } else if (lower == "br" || lower == "br/" || lower == "br /") {
            out.runs_.push_back({RichRun::Kind::LineBreak, {}, -1, {}, stack.Current()});
        } else if (lower == "/color") {
            if (!stack.colors.empty())
                stack.colors.pop_back();
        } else if (lower == "/size") {
            if (!stack.sizes.empty())
                stack.sizes.pop_back();
        } else if (lower == "/link") {
            if (!stack.links.empty())
                stack.links.pop_back();
        } else if (name == "color" && eq != std::string::npos) {
            auto v = Value(value);
            auto color = v ? Color::FromHex(*v) : std::nullopt;
            if (color)
                stack.colors.push_back(*color);
            else
                known = false;
        } else if (name == "size" && eq != std::string::npos) {
            auto v = Value(value);
            bool percent = v && !v->empty() && v->back() == '%';
            if (percent)
                v->pop_back();
            // A bare "%" has become empty here and is refused by Number.
            auto size = v ? Number(*v) : std::nullopt;
            // from_chars also reads "inf" and "nan", hence the finite check; zero is refused
            // because RichStyle uses it for "not set".
            if (size && *size > 0.0f && std::isfinite(*size))
                stack.sizes.push_back({*size, percent});
            else
                known = false;
        } else if (name == "link" && eq != std::string::npos) {
            // Link ids such as "ViewRunner 12" arrive from the server without quotes; the tag
            // ends at '>', so their spaces are unambiguous.
            auto v = Value(value);
            if (!v && !value.empty() && value.front() != '"' &&
                value.find('"') == std::string_view::npos && value.front() != ' ' &&
                value.back() != ' ')
                v = std::string(value);
            if (v)
                stack.links.push_back(*v);
            else
                known = false;
        } else if (name == "sprite" && eq != std::string::npos) {
            auto v = Value(value);
            int index = -1;
            if (v) {
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), index);
                if (ec != std::errc() || end != v->data() + v->size())
                    index = -1;
            }
            if (index >= 0)
                out.runs_.push_back({RichRun::Kind::Sprite, {}, index, {}, stack.Current()});
            else
                known = false;
        } else if (lower.rfind("sprite name=", 0) == 0) {
            // 12 is the length of "sprite name=".
            auto v = Value(std::string_view(tag).substr(12));
            if (v)
                out.runs_.push_back({RichRun::Kind::Sprite, {}, -1, *v, stack.Current()});
            else
                known = false;
        } else {
            known = false;
        }
        // Only the '<' is added and i stays where it is, so the loop then reads the remaining
        // characters of the tag as text.
        if (!known) {
            out.AddText(c, stack.Current());  // the rest of the tag follows as text
            continue;
        }
        // Lands on the '>', which the loop's own increment then passes.
        i = close;
    }
    return out;
}

std::string RichText::PlainText() const {
    std::string out;
    for (const RichRun& r : runs_) {
        switch (r.kind) {
            case RichRun::Kind::Text:
                out += Utf8::Encode(r.text);
                break;
            case RichRun::Kind::Sprite:
                Utf8::Append(out, 0xFFFC);
                break;
            case RichRun::Kind::LineBreak:
                out.push_back('\n');
                break;
        }
    }
    return out;
}

}  // namespace mw
