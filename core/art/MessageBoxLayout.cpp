#include "core/art/MessageBoxLayout.h"

#include <algorithm>
#include <vector>

#include "core/art/ArtStyle.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"

namespace mw {

namespace {

// Top-centre placement inside the parent, `top` units below its top edge.
void PlaceTop(GameObject& o, float top, Vec2 size, float x = 0.0f) {
    RectTransform* r = o.GetRect();
    if (!r) {
        return;
    }
    r->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetAnchoredPosition({x, -top});
    r->SetSizeDelta(size);
}

float LabelWidth(GameObject& button) {
    Text* label = button.GetComponentInChildren<Text>(true);
    if (!label) {
        return 0.0f;
    }
    const bool wrap = label->wrap;
    label->wrap = false;
    const float w = label->ContentSize().x;
    label->wrap = wrap;
    return w;
}

}  // namespace

void MessageBoxLayout::RebuildLayout() {
    RectTransform* panel = GetRect();
    if (!panel) {
        return;
    }
    const float pad = ArtStyle::kPadding;
    const float width = preferredWidth + pad * 2.0f;
    float y = 0.0f;

    GameObject* band = headerBand.Get();
    const bool hasHeader = band && band->ActiveSelf();
    float bandHeight = kHeaderHeight;
    if (band) {
        PlaceTop(*band, 0.0f, {width, bandHeight});
    }
    if (Text* h = header.Get()) {
        if (RectTransform* hr = h->GetRect()) {
            hr->Stretch();
            hr->SetOffsets({pad + 40.0f, 0.0f}, {-pad - 40.0f, 0.0f});
            if (headerWraps && band) {
                bandHeight = std::max(kHeaderHeight, h->ContentSize().y + pad);
                PlaceTop(*band, 0.0f, {width, bandHeight});
            }
        }
    }
    y = hasHeader ? bandHeight + kGap : pad;

    if (GameObject* ic = icon.Get(); ic && ic->ActiveSelf()) {
        PlaceTop(*ic, y, {kIconSize, kIconSize});
        y += kIconSize + kGap;
    }

    if (GameObject* c = content.Get()) {
        float contentHeight = 0.0f;
        if (Text* b = body.Get()) {
            // Measure at the wrapping width, then fit the height to the lines.
            PlaceTop(b->Owner(), 0.0f, {preferredWidth, 4096.0f});
            const float h = b->GetText().empty() ? 0.0f : b->ContentSize().y;
            PlaceTop(b->Owner(), 0.0f, {preferredWidth, h});
            contentHeight = h;
        }
        // An added panel sits below the body at its own size.
        for (size_t i = 0; i < c->ChildCount(); ++i) {
            GameObject* child = c->Child(i);
            if (child == (body.Get() ? &body->Owner() : nullptr) || !child->ActiveSelf() ||
                child->DestroyPending() || !child->GetRect()) {
                continue;
            }
            const Vec2 size = child->GetRect()->Size();
            const float top = contentHeight + (contentHeight > 0.0f ? kGap : 0.0f);
            PlaceTop(*child, top, size);
            contentHeight = top + size.y;
        }
        PlaceTop(*c, y, {preferredWidth, contentHeight});
        y += contentHeight + kGap;
    }

    std::vector<GameObject*> shown;
    for (GameObject* b : {button1.Get(), button2.Get()}) {
        if (b && b->ActiveSelf()) {
            shown.push_back(b);
        }
    }
    if (!shown.empty()) {
        std::vector<float> widths;
        float total = 0.0f;
        for (GameObject* b : shown) {
            widths.push_back(std::max(kMinButtonWidth, LabelWidth(*b) + 2.0f * pad));
            total += widths.back();
        }
        total += kGap * static_cast<float>(shown.size() - 1);
        float x = -total * 0.5f;
        for (size_t i = 0; i < shown.size(); ++i) {
            PlaceTop(*shown[i], y, {widths[i], ArtStyle::kButtonHeight}, x + widths[i] * 0.5f);
            x += widths[i] + kGap;
        }
        y += ArtStyle::kButtonHeight + pad;
    } else {
        y += pad - kGap;
    }

    if (GameObject* close = closeButton.Get()) {
        if (RectTransform* r = close->GetRect()) {
            r->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            r->SetPivot({0.5f, 0.5f});
            r->SetAnchoredPosition({-12.0f, -12.0f});
            r->SetSizeDelta({72.0f, 72.0f});
        }
    }

    panel->SetSizeDelta({width, y});
}

}  // namespace mw
