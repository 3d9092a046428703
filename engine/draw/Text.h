#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/Graphic.h"
#include "engine/text/TextLayout.h"

namespace mw {

// Rich text in its rectangle (see RichText for the tags), laid out with the engine's fonts in
// canvas units. Inline sprites come from the engine's sprite registry by index or name; links
// can be hit-tested (LinkAt) and clicked through a LinkClickHandler.
class Text : public Graphic {
public:
    float fontSize = 32.0f;
    TextAlign alignment = TextAlign::Left;
    TextVAlign verticalAlignment = TextVAlign::Top;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f;
    // Above 0: a text that does not fit its rectangle at fontSize is laid out at the largest
    // size down to this one at which it fits (then cut or overflowing as the settings say).
    float minFontSize = 0.0f;

    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    // A new text tells the layouts around it (its preferred size may move).
    void SetText(std::string text);

    // The layout for the current text and rectangle (null when no fonts could be loaded).
    const TextLayout* Layout();
    // The id of the link under a point in canvas units, or empty.
    std::string LinkAt(Vec2 canvasPoint);
    // Size of the laid-out text in canvas units.
    Vec2 ContentSize();
    // The size of its lines at this width (wrapped there when it wraps), however high.
    Vec2 PreferredSize(float width) override;
    // The size the text is laid out at: fontSize, or less when it shrank to fit.
    float LaidOutSize();

    void DrawGraphic(DrawContext& ctx) override;

private:
    TextLayout* Prepared(float pixelScale);
    TextSettings Settings(float pixelScale) const;
    // The size that fits (see minFontSize), searched again only when the text, the box or the
    // sizes change.
    float FittedSize(TextLayout& layout, float pixelScale);
    // Null without fonts; (re)made when the fonts or the atlas change.
    TextLayout* Ensure(std::unique_ptr<TextLayout>& layout);
    float PixelScale() const;

    std::string text_;
    std::unique_ptr<TextLayout> layout_;
    std::unique_ptr<TextLayout> measure_;  // kept apart, so measuring does not undo the drawn one
    uint64_t layoutGeneration_ = 0;
    struct Fit {
        std::string text;
        Vec2 box;
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        float lineSpacing = 0.0f;
        bool wrap = false;
        float pixelScale = 0.0f;  // glyphs round to pixels: a new window shape fits anew
        float size = 0.0f;
    };
    Fit fit_;
};

}  // namespace mw
