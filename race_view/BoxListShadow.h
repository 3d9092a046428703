#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"

namespace mw {

class Text;

// Keeps the box list readable on any ground: a dark copy of the list's text (colour tags left
// out) drawn just behind it, shown and hidden with it, and the line height of both held at the
// boxes' vertical step so each line stays beside its hound.
class BoxListShadow : public Component {
public:
    WeakRef<Text> source;
    WeakRef<Text> shadow;
    float lineHeight = 58.0f;  // canvas units

    // The text without its <color=...> and </color> tags.
    static std::string WithoutColours(std::string_view text);

protected:
    void LateUpdate() override;

private:
    std::string shown_;
    float fittedSize_ = 0.0f;  // the list's laid-out size its line height was fitted at
};

}  // namespace mw
