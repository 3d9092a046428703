#include "core/art/MessageBoxLayout.h"

#include "core/art/ArtStyle.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/UIRect.h"

namespace mw {

namespace {

QLFlexChild* FlexChild(GameObject* o) {
    if (!o) {
        return nullptr;
    }
    QLFlexChild* child = o->GetComponent<QLFlexChild>();
    return child ? child : o->AddComponent<QLFlexChild>();
}

QLFlexContainer* Column(GameObject& o, float spacing) {
    auto* column = o.AddComponent<QLFlexContainer>();
    column->horizontal = false;
    column->align = QLFlexContainer::Alignment::START;
    column->spacing = spacing;
    return column;
}

void SetWidth(GameObject* o, float width) {
    if (o && o->GetRect()) {
        UIRect::SetWidth(*o->GetRect(), width);
    }
}

void TakesPart(GameObject* o, bool enabled) {
    if (QLFlexChild* child = o ? o->GetComponent<QLFlexChild>() : nullptr) {
        child->SetEnabled(enabled);
    }
}

}  // namespace

void MessageBoxLayout::Arrange(GameObject& root) {
    const float pad = ArtStyle::kPadding;
    GameObject& panel = Owner();

    // The root fills the screen and holds the panel in its middle.
    auto* centre = root.AddComponent<QLFlexContainer>();
    centre->horizontal = false;
    FlexChild(&panel);

    // The panel's height is its parts, one gap between each, and the padding below the last
    // (the container counts a gap after it, which the bottom padding takes back).
    auto* stack = Column(panel, kGap);
    stack->resizeSelf = true;
    stack->paddingBottom = pad - kGap;

    if (GameObject* band = headerBand.Get()) {
        band->GetRect()->SetSizeDelta({band->GetRect()->SizeDelta().x, kHeaderHeight});
        QLFlexChild* child = FlexChild(band);
        if (headerWraps && header) {
            child->fitContent = true;
            child->content = header.Get();
            child->contentPadding = pad;
            child->minSize = kHeaderHeight;
        }
    }
    if (Text* h = header.Get()) {
        h->GetRect()->Stretch();
        h->GetRect()->SetOffsets({pad + 40.0f, 0.0f}, {-pad - 40.0f, 0.0f});
    }
    if (GameObject* ic = icon.Get()) {
        ic->GetRect()->SetSizeDelta({kIconSize, kIconSize});
        FlexChild(ic);
    }
    if (GameObject* c = content.Get()) {
        FlexChild(c);
        // Body and added panels, a gap apart, and no gap after the last.
        auto* parts = Column(*c, kGap);
        parts->resizeSelf = true;
        parts->paddingBottom = -kGap;
        if (Text* b = body.Get()) {
            FlexChild(&b->Owner())->fitContent = true;
        }
    }
    if (GameObject* row = buttons.Get()) {
        row->GetRect()->SetSizeDelta({row->GetRect()->SizeDelta().x, ArtStyle::kButtonHeight});
        FlexChild(row)->align = QLFlexChild::Alignment::STRETCH;
        auto* line = row->AddComponent<QLFlexContainer>();
        line->spacing = kGap;
        for (GameObject* b : {button1.Get(), button2.Get()}) {
            if (QLFlexChild* child = FlexChild(b)) {
                child->fitContent = true;
                child->content = b->GetComponentInChildren<Text>(true);
                child->contentPadding = 2.0f * pad;
                child->minSize = kMinButtonWidth;
            }
        }
    }
    if (GameObject* close = closeButton.Get()) {
        close->GetRect()->Place({1.0f, 1.0f}, {-12.0f, -12.0f}, {72.0f, 72.0f});
        close->GetRect()->SetPivot({0.5f, 0.5f});
    }
}

void MessageBoxLayout::RebuildLayout() {
    const float pad = ArtStyle::kPadding;
    const float width = preferredWidth + pad * 2.0f;
    SetWidth(&Owner(), width);
    GameObject* band = headerBand.Get();
    // Set here rather than stretched, so a wrapping header is measured at its new width.
    SetWidth(band, width);
    if (QLFlexContainer* stack = Owner().GetComponent<QLFlexContainer>()) {
        const float top = band && band->ActiveSelf() ? 0.0f : pad;
        if (stack->paddingTop != top) {
            stack->paddingTop = top;
            stack->SetNeedsLayout();
        }
    }
    SetWidth(content.Get(), preferredWidth);
    if (Text* b = body.Get()) {
        SetWidth(&b->Owner(), preferredWidth);
        // An empty body takes no room, nor a gap before an added panel.
        TakesPart(&b->Owner(), !b->GetText().empty());
    }
    const bool anyButton = (button1 && button1->ActiveSelf()) || (button2 && button2->ActiveSelf());
    TakesPart(buttons.Get(), anyButton);
}

}  // namespace mw
