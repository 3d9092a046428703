/*
 * Chooses between one and two columns for the settings panel and sizes it to its content. Becoming
 * enabled or a change of the parent's size calls Request, which sets a flag and marks the layout;
 * RebuildLayout later runs Fit once for that flag. Fit sets the flex direction, measures the
 * columns, then writes the panel's own rect.
 */
#include "core/screens/SettingsLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/UIRect.h"

namespace mw {

namespace {

// A vertical container's length when its fixed children sit one after another.
float ContentHeight(QLFlexContainer& column) {
    float height = column.paddingTop + column.paddingBottom;
    int shown = 0;
    GameObject& owner = column.Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i) {
        GameObject* c = owner.Child(i);
        // Hidden children and those without a flex child component take no room and no spacing.
        if (c->ActiveSelf() && c->GetRect() && c->GetComponent<QLFlexChild>()) {
            height += UIRect::ScaledSize(*c->GetRect()).y;
            ++shown;
        }
    }
    // Spacing lies only between children: three shown with a spacing of 10 add 20. The max keeps
    // an empty column from subtracting one.
    return height + column.spacing * static_cast<float>(std::max(0, shown - 1));
}

}  // namespace

void SettingsLayout::OnEnable() {
    Request();
}

void SettingsLayout::OnLayoutChanged(unsigned changes) {
    // Fit's own rect writes can report back here, and without the placing_ test they would request
    // another fit.
    if (!placing_ && (changes & kParentSize)) {
        Request();
    }
}

void SettingsLayout::Request() {
    due_ = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void SettingsLayout::RebuildLayout() {
    if (due_ && IsActiveAndEnabled()) {
        Fit();
    }
}

void SettingsLayout::Fit() {
    // Cleared before the checks, so a panel that is not fully wired waits for the next request.
    due_ = false;
    RectTransform* rect = GetRect();
    RectTransform* parent = UIRect::ParentRect(Owner());
    QLFlexContainer* row = body.Get();
    if (!rect || !parent || !row) {
        return;
    }
    const Vec2 area = parent->Size();
    const float width = area.x - 2.0f * kMargin;
    // Two columns need 2 * 600 + 32 + 64 = 1296, so the parent must be at least 1392 wide once
    // both margins are added.
    twoColumns_ = width >= 2.0f * kColumnMin + kColumnGap + 2.0f * kPadding;
    row->horizontal = twoColumns_;
    row->spacing = kColumnGap;
    row->align = QLFlexContainer::Alignment::START;

    float content = 0.0f;
    for (const auto& ref : columns) {
        QLFlexContainer* column = ref.Get();
        if (!column) {
            continue;
        }
        const float height = ContentHeight(*column);
        if (auto* child = column->Owner().GetComponent<QLFlexChild>()) {
            child->grow = twoColumns_ ? 1.0f : 0.0f;
            child->align = QLFlexChild::Alignment::STRETCH;
        }
        if (!twoColumns_) {
            // Only stacked columns get an explicit height; side by side they are stretched to the
            // row.
            UIRect::SetHeight(*column->GetRect(), height);
        }
        // Columns 300 and 200 high give 300 side by side, but 300 + 200 + 32 = 532 when stacked.
        // The gap is added only once something lies above.
        content = twoColumns_ ? std::max(content, height)
                              : content + height + (content > 0.0f ? kColumnGap : 0.0f);
    }
    const float columnsWidth = twoColumns_ ? 2.0f * kColumnMax + kColumnGap : kColumnMax;
    // The width is capped at 1616 for two columns and 824 for one, while the height has no limit.
    const Vec2 size{std::min(width, columnsWidth + 2.0f * kPadding),
                    kHeader + 2.0f * kPadding + content};
    placing_ = true;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    // Centred in the room below the top bar.
    rect->SetAnchoredPosition({0.0f, -kTopBar / 2.0f});
    placing_ = false;
    row->SetNeedsLayout();
}

}  // namespace mw
