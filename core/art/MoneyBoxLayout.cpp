/*
 * Sizes a money box from the measured width of its amount text, then settles what depends on that
 * width. The neighbours follow, one pushed along and one narrowed, and last the row, icon and text
 * inside. The box has to be resized first, since both neighbours are placed from its new right
 * edge. Without a rect or a child row nothing is touched.
 */
#include "core/art/MoneyBoxLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

void MoneyBoxLayout::RebuildLayout() {
    RectTransform* box = GetRect();
    if (!box || Owner().ChildCount() == 0) {
        return;
    }
    GameObject* row = Owner().Child(0);
    Text* amount = row->GetComponentInChildren<Text>(true);
    UIImage* icon = row->GetComponentInChildren<UIImage>(true);
    const float height = box->Size().y;
    float textWidth = kMinTextWidth;
    if (amount) {
        const bool wrap = amount->wrap;
        // With wrapping off the width is that of unbroken lines, not of text folded to the old
        // box; the setting is put back afterwards.
        amount->wrap = false;
        textWidth = std::max(kMinTextWidth, amount->ContentSize().x);
        amount->wrap = wrap;
    }
    // At the minimum text width this is 40 + 56 + 12 + 60 = 168.
    const float width = kPadding * 2.0f + kIconSize + kGap + textWidth;
    box->SetSizeDelta({width, box->SizeDelta().y});
    if (GameObject* beside = next.Get(); beside && beside->GetRect()) {
        RectTransform* r = beside->GetRect();
        const float x = std::max(nextMinX, box->AnchoredPosition().x + width + nextGap);
        r->SetAnchoredPosition({x, r->AnchoredPosition().y});
    }
    if (GameObject* after = squeezed.Get(); after && after->GetRect()) {
        RectTransform* r = after->GetRect();
        const Rect mine = box->CanvasRect();
        const Rect theirs = r->CanvasRect();
        // Right edges at 900 and 600 with a gap of 24 leave room for 276.
        const float room = theirs.x + theirs.w - (mine.x + mine.w) - nextGap;
        r->SetSizeDelta({std::clamp(room, 0.0f, squeezedWidth), r->SizeDelta().y});
    }
    if (RectTransform* r = row->GetRect()) {
        r->Stretch();
    }
    if (icon && icon->GetRect()) {
        RectTransform* r = icon->GetRect();
        r->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        r->SetPivot({0.0f, 0.5f});
        r->SetAnchoredPosition({kPadding, 0.0f});
        r->SetSizeDelta({kIconSize, kIconSize});
    }
    if (amount && amount->GetRect()) {
        RectTransform* r = amount->GetRect();
        r->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        r->SetPivot({0.0f, 0.5f});
        r->SetAnchoredPosition({kPadding + kIconSize + kGap, 0.0f});
        r->SetSizeDelta({textWidth + 2.0f, height});
    }
}

}  // namespace mw
