#include "race_view/BoxListShadow.h"

#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/text/TextLayout.h"

namespace mw {

std::string BoxListShadow::WithoutColours(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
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
    if (list->GetText() != shown_) {
        shown_ = list->GetText();
        back->SetText(WithoutColours(shown_));
    }
    // Names that shrink to fit a narrow window change the line height: fit it again.
    const float size = shown_.empty() ? 0.0f : list->LaidOutSize();
    if (size > 0.0f && size != fittedSize_) {
        const TextLayout* layout = list->Layout();
        if (layout && !layout->Lines().empty() && layout->Lines().front().height > 0.0f) {
            const float natural = layout->Lines().front().height / list->lineSpacing;
            list->lineSpacing = lineHeight / natural;
            back->lineSpacing = list->lineSpacing;
            fittedSize_ = size;
        }
    }
}

}  // namespace mw
