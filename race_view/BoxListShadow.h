#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class Text;

// Keeps the box list readable on any ground and inside the screen: a dark copy of the list's
// text (colour tags left out) drawn just behind it, shown and hidden with it, the line height
// of both held at the boxes' vertical step so each line stays beside its hound, and on a
// narrow screen the list made narrower and its text smaller so the longest name still ends
// before the right edge.
class BoxListShadow : public Component {
public:
    WeakRef<Text> source;
    WeakRef<Text> shadow;
    float lineHeight = 58.0f;  // canvas units
    float maxFontSize = 34.0f;
    float maxWidth = 760.0f;
    float edgeMargin = 16.0f;  // kept free at the screen's right edge

    // The text without its <color=...> and </color> tags.
    static std::string WithoutColours(std::string_view text);

protected:
    void LateUpdate() override;

private:
    void Fit(Text& list, Text& back, float width);

    std::string shown_;
    float fittedWidth_ = -1.0f;
    bool fitted_ = false;
};

}  // namespace mw
