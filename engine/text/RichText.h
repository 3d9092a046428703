#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace mw {

// The style a run of rich text is drawn in.
struct RichStyle {
    std::optional<Color> color;  // nothing: the text's own colour
    bool bold = false;
    bool italic = false;
    float size = 0.0f;         // in text units; 0: the text's base size
    bool sizePercent = false;  // size is a percentage of the base size
    std::string link;          // empty: not a link
    bool operator==(const RichStyle&) const = default;
    // The size in units for a given base size.
    float SizeFor(float baseSize) const;
};

// One piece of parsed text: characters in one style, an inline sprite, or a line break.
struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::u32string text;     // Text
    int spriteIndex = -1;    // Sprite by index (<sprite=N>)
    std::string spriteName;  // Sprite by name (<sprite name=x>)
    RichStyle style;
};

// Rich text parsed into styled runs. Tags: <color=#rrggbb[aa]> </color>, <b> </b>, <i> </i>,
// <size=N> or <size=N%> </size>, <link=id> or <link="id"> </link>, <sprite=N>,
// <sprite name=x> or <sprite name="x">, <br>, and '\n'. Tags nest; an unknown or malformed
// tag stays as literal text; a closing tag with nothing open is dropped.
class RichText {
public:
    static RichText Parse(std::string_view text);
    // Text a player wrote (a name, a chat line, a title), made safe to put into rich text:
    // every '<' becomes U+2039, which looks alike and opens no tag. The one road for such text.
    static std::string Escape(std::string_view text);

    const std::vector<RichRun>& Runs() const { return runs_; }
    // The visible characters, sprites as U+FFFC, breaks as '\n' (UTF-8).
    std::string PlainText() const;

private:
    void AddText(char32_t c, const RichStyle& style);
    std::vector<RichRun> runs_;
};

}  // namespace mw
