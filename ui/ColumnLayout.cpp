/*
 * Places children in rows of equal columns when layouts are rebuilt. Start and OnLayoutChanged
 * only set due_ and ask for a rebuild; RebuildLayout then calls FitToParentContainer, which clears
 * the flag. While that runs, placing_ keeps its own changes from asking for another pass.
 */
#include "ui/ColumnLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/UIRect.h"

namespace mw {

void ColumnLayout::Start() {
    due_ = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void ColumnLayout::OnLayoutChanged(unsigned changes) {
    if (!placing_ && (changes & (kChildren | kOwnSize))) {
        due_ = true;
        GetEngine().MarkLayoutForRebuild(&Owner());
    }
}

void ColumnLayout::RebuildLayout() {
    if (due_ && IsActiveAndEnabled()) {
        FitToParentContainer();
    }
}

void ColumnLayout::FitToParentContainer() {
    due_ = false;
    RectTransform* rect = GetRect();
    if (!rect || cols <= 0) {
        return;
    }
    placing_ = true;
    float n = static_cast<float>(cols);
    // At scale 1, width 330, hGap 10, side paddings of 5 and 3 columns: (330 - 20 - 10) / 3 = 100.
    float c =
        (rect->Size().x * rect->LocalScale().x - hGap * (n - 1) - (paddingLeft + paddingRight)) / n;
    float y = -paddingTop;
    float rowHeight = 0;
    int k = 0;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        GameObject* child = Owner().Child(i);
        RectTransform* cr = child->GetRect();
        if (!cr || child->DestroyPending()) {
            continue;
        }
        UIRect::PinTopLeft(*cr);
        cr->SetAnchoredPosition({paddingLeft + (c + hGap) * static_cast<float>(k), y});
        UIRect::SetWidth(*cr, c);
        rowHeight = std::max(rowHeight, cr->Size().y);
        if (++k == cols) {
            y -= rowHeight + vGap;
            rowHeight = 0;
            k = 0;
        }
    }
    if (k > 0) {
        y -= rowHeight + vGap;  // the last row, not yet full
    }
    // With the pivot on the top edge, the new height extends the rectangle downward.
    UIRect::SetPivotInPlace(*rect, {rect->Pivot().x, 1});
    // y fell from -paddingTop by each row's height plus vGap, so -y includes a gap after the last
    // row.
    UIRect::SetHeight(*rect, -y);
    placing_ = false;
}

}  // namespace mw
