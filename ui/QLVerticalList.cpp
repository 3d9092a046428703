/*
 * Shows a long list by moving a few row objects over the row data. Populate builds the objects,
 * measures one, sizes the list and fills the first window; after that LateUpdate reacts to
 * scrolling by recycling rows that left and filling rows that came near. A row's "visible" key
 * records that an object is showing it, rows_ refers to all the objects, and pool to the free
 * ones. Both hold weak references, so an object destroyed elsewhere is skipped.
 */
#include "ui/QLVerticalList.h"

#include <algorithm>
#include <string>

#include "base/NumberText.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/IQLItemRenderer.h"
#include "ui/UIRect.h"

namespace mw {

float QLVerticalList::ScrollY() const {
    RectTransform* rect = GetRect();
    return rect ? rect->AnchoredPosition().y : 0.0f;
}

size_t QLVerticalList::RowObjectCount() const {
    size_t n = 0;
    for (const auto& ref : rows_) {
        if (GameObject* o = ref.Get(); o && !o->DestroyPending()) {
            ++n;
        }
    }
    return n;
}

void QLVerticalList::Clear() {
    for (auto& ref : rows_) {
        if (GameObject* o = ref.Get()) {
            o->Destroy();
        }
    }
    rows_.clear();
    pool.clear();
    rowData.clear();
    rowCount = 0;
    hasPool_ = false;
}

void QLVerticalList::Populate(std::vector<JSONObject> rows, int centerOnItem) {
    RectTransform* rect = GetRect();
    // Checked before anything is touched, so a failed call leaves the earlier list as it was.
    if (!rect || !listItem) {
        Log::Error("QLVerticalList needs a rectangle and a row template");
        return;
    }
    // Rows of the last list, shown or pooled, would otherwise stay on screen with old data.
    for (auto& ref : rows_) {
        if (GameObject* o = ref.Get()) {
            o->Destroy();
        }
    }
    rows_.clear();
    pool.clear();

    rowData = std::move(rows);
    rowCount = static_cast<int32_t>(rowData.size());

    for (int32_t i = 0; i < poolSize; ++i) {
        GameObject* row = listItem(Owner());
        if (!row) {
            continue;
        }
        if (row->Parent() != &Owner()) {
            row->SetParent(&Owner());
        }
        // Hidden until UpdateVisible has filled and placed it; Recycle also takes an active row to
        // mean one in use.
        row->SetActive(false);
        if (RectTransform* r = row->GetRect()) {
            // Rows hang from the list's top edge; their width keeps the template's anchors.
            r->SetAnchors({r->AnchorMin().x, 1}, {r->AnchorMax().x, 1});
            r->SetPivot({r->Pivot().x, 1});
        }
        rows_.emplace_back(row);
        pool.emplace_back(row);
    }
    hasPool_ = true;

    float h = 0;
    if (!rows_.empty() && rows_.front()->GetRect()) {
        h = rows_.front()->GetRect()->Size().y;
    } else if (GameObject* probe = listItem(Owner())) {
        // No pool to measure: a throw-away copy gives the height.
        if (probe->GetRect()) {
            h = probe->GetRect()->Size().y;
        }
        probe->SetActive(false);
        probe->Destroy();
    }
    listItemHeight = h;
    Log::Info("Item Height=" + NumberText::Short(h));
    float s = static_cast<float>(verticalSpacing);
    // There is one gap fewer than rows: 20 rows of 50 with spacing 10 make 1190.
    totalListHeight = h * static_cast<float>(rowCount) + s * static_cast<float>(rowCount - 1);
    RectTransform* parent = UIRect::ParentRect(Owner());
    viewportHeight = parent ? parent->Size().y : 0.0f;
    // Rows of 50 with spacing 10 in a window of 300 give an edgePadding of 120 and (300 + 240) /
    // 60 = 9 rows to fill. The height comes from one row, so every row is taken to be equally
    // high.
    edgePadding = 2 * (h + s);
    itemsToCreate =
        h + s > 0 ? static_cast<int32_t>((viewportHeight + 2 * edgePadding) / (h + s)) : 0;

    // An empty list would come out -spacing high; a rectangle is never negative.
    UIRect::SetHeight(*rect, totalListHeight > 0 ? totalListHeight : 0.0f);

    if (centerOnItem > 0) {
        Log::Info("center on " + std::to_string(centerOnItem));
        // Brings the row's middle to the window's middle. With the sizes above, row 6 gives 25 +
        // 360 - 150 = 235, while row 2 gives -5, which is clamped to 0.
        float y = h / 2 + (h + s) * static_cast<float>(centerOnItem) - viewportHeight / 2;
        // A row near either end cannot sit in the middle: the list stays within its window
        // rather than showing a gap above the first row or below the last.
        y = std::clamp(y, 0.0f, std::max(0.0f, totalListHeight - viewportHeight));
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    }
    // UpdateVisible is called directly, because LateUpdate does nothing until the scroll position
    // differs from lastY_.
    lastY_ = ScrollY();
    UpdateVisible();
}

// With hasPool_ off, LateUpdate stops, so the rows on screen stay as they are until the next
// Populate.
void QLVerticalList::DestroyPool() {
    for (auto& ref : pool) {
        if (GameObject* o = ref.Get()) {
            o->Destroy();
        }
    }
    pool.clear();
    hasPool_ = false;
}

GameObject* QLVerticalList::GetFromPool() {
    while (!pool.empty()) {
        GameObject* o = pool.front().Get();
        pool.erase(pool.begin());
        if (o && !o->DestroyPending()) {
            return o;
        }
    }
    return nullptr;
}

void QLVerticalList::UpdateVisible() {
    if (rowCount == 0) {
        return;
    }
    float step = listItemHeight + static_cast<float>(verticalSpacing);
    if (step <= 0) {
        return;
    }
    // Filling starts about one row above the window, whereas Recycle keeps rows up to two above
    // it, so scrolling back and forth slightly does not refill them. At scroll 300 with a step of
    // 60 this gives row 4, and nine rows reach row 12.
    int32_t first = static_cast<int32_t>((ScrollY() - edgePadding / 2) / step);
    if (first < 0) {
        first = 0;
    }
    for (int32_t index = first; index < first + itemsToCreate && index < rowCount; ++index) {
        JSONObject& row = rowData[static_cast<size_t>(index)];
        // Rows come from replies: "visible" is read leniently like every other key.
        if (json::GetBool(row, "visible")) {
            continue;
        }
        // An empty pool leaves the row unmarked, so a later scroll tries it again.
        GameObject* item = GetFromPool();
        if (!item) {
            Log::Info("Not enough item renderers available");
            continue;
        }
        if (RectTransform* r = item->GetRect()) {
            r->SetAnchoredPosition({0, -step * static_cast<float>(index)});
        }
        if (IQLItemRenderer* renderer = item->GetComponent<IQLItemRenderer>()) {
            renderer->Populate(row);
        }
        if (row.is_object() || row.is_null()) {
            row["visible"] = true;
        }
        item->SetActive(true);
    }
}

void QLVerticalList::Recycle() {
    float step = listItemHeight + static_cast<float>(verticalSpacing);
    float l = ScrollY();
    for (auto& ref : rows_) {
        GameObject* o = ref.Get();
        if (!o || !o->ActiveSelf() || o->DestroyPending() || !o->GetRect()) {
            continue;
        }
        float y = o->GetRect()->AnchoredPosition().y;
        // Row positions are negative downwards. At scroll 300, with edgePadding 120 and a window
        // of 300, rows above -180 or below -720 go back, which keeps rows 3 to 12 at a step of 60.
        if (y > edgePadding - l || y < -l - (viewportHeight + edgePadding)) {
            // Reverses the placement in UpdateVisible: position -180 at a step of 60 is row 3. Its
            // flag must be cleared, or the row would be skipped when it scrolls back into view.
            int32_t index = step > 0 ? static_cast<int32_t>(-y / step) : 0;
            if (index >= 0 && index < rowCount) {
                if (JSONObject& row = rowData[static_cast<size_t>(index)]; row.is_object()) {
                    row["visible"] = false;
                }
            }
            o->SetActive(false);
            pool.emplace_back(o);
        }
    }
}

void QLVerticalList::LateUpdate() {
    float y = ScrollY();
    if (y == lastY_ || !hasPool_) {
        return;
    }
    // Recycling comes first so that the objects it frees can be filled again in the same frame.
    Recycle();
    UpdateVisible();
    lastY_ = y;
}

}  // namespace mw
