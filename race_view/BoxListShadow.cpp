/*
 * Mirrors a text list into a second text behind it and fits both to the window. Each LateUpdate
 * first matches the copy's visibility, then its text, and finally refits when the text or the
 * available width has changed. Both texts must be set, or nothing happens.
 */
#include "race_view/BoxListShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/text/TextLayout.h"
#include "ui/UIRect.h"

namespace mw {

namespace {

// The smallest share of its size the list goes to on the narrowest window.
constexpr float kShrinkFloor = 0.3f;

}  // namespace

std::string BoxListShadow::WithoutColours(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A tag without a closing bracket is kept as ordinary text, one character at a time, so i
        // still moves forward.
        if (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0) {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

void BoxListShadow::LateUpdate() {
    Text* list = source.Get();
    Text* back = shadow.Get();
    if (!list || !back) {
        return;
    }
    const bool shown = list->Owner().ActiveSelf();
    if (back->Owner().ActiveSelf() != shown) {
        back->Owner().SetActive(shown);
    }
    bool changed = false;
    if (list->GetText() != shown_) {
        shown_ = list->GetText();
        back->SetText(WithoutColours(shown_));
        changed = true;
    }
    RectTransform* holder = GetRect();
    const RectTransform* parent = UIRect::ParentRect(Owner());
    if (!holder || !parent) {
        return;
    }
    // The holder hangs from its parent's left edge by its left side.
    const float room = parent->Size().x - holder->AnchoredPosition().x - edgeMargin;
    // A parent 800 wide with the holder at 100 leaves 684, below the default limit of 760; a
    // negative room becomes 0.
    const float width = std::max(0.0f, std::min(maxWidth, room));
    // fitted_ stays false until a layout with a measurable line has been seen, so the fit is tried
    // again each frame until then.
    if ((changed || width != fittedWidth_ || !fitted_) && !shown_.empty()) {
        Fit(*list, *back, width);
    }
}

void BoxListShadow::Fit(Text& list, Text& back, float width) {
    RectTransform* holder = GetRect();
    holder->SetSizeDelta({width, holder->SizeDelta().y});
    fittedWidth_ = width;
    // Fitted at single spacing; the spacing then takes each line to the boxes' step.
    list.lineSpacing = 1.0f;
    list.fontSize = maxFontSize;
    list.minFontSize = maxFontSize * kShrinkFloor;
    // The copy takes the size the list was really laid out at, which may be below the maximum.
    back.fontSize = list.LaidOutSize();
    const TextLayout* layout = list.Layout();
    if (layout && !layout->Lines().empty() && layout->Lines().front().height > 0.0f) {
        list.lineSpacing = lineHeight / layout->Lines().front().height;
        fitted_ = true;
    }
    back.lineSpacing = list.lineSpacing;
}

}  // namespace mw
