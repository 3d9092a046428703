#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"

namespace mw {

class GameObject;
class RectTransform;

// A long vertical list shown through a fixed pool of row objects. The list is a scroll view's
// content (its parent is the visible window, its anchored y grows as the user scrolls down);
// rows that scroll more than edgePadding out of the window go back to the pool and are
// filled again (through their IQLItemRenderer) when a row comes into view. Work per frame
// depends on the pool, never on the number of rows.
class QLVerticalList : public Component {
public:
    // Makes one row object under the given parent (the row template).
    using Template = std::function<GameObject*(GameObject& parent)>;

    std::vector<JSONObject> rowData;
    int32_t rowCount = 0;
    Template listItem;
    int32_t poolSize = 0;
    int32_t verticalSpacing = 0;
    float listItemHeight = 0;
    float totalListHeight = 0;
    float viewportHeight = 0;
    float edgePadding = 0;
    int32_t itemsToCreate = 0;
    // Free row objects, first taken first.
    std::vector<WeakRef<GameObject>> pool;

    // Sets up the list for these rows (each with "visible": false) and shows the rows of the
    // window; centerOnItem above 0 scrolls that row to the middle of the window. Row objects
    // of an earlier Populate are destroyed first, so only poolSize of them ever exist.
    void Populate(std::vector<JSONObject> rows, int centerOnItem);
    // Destroys the row objects in the pool (rows on screen are not in it).
    void DestroyPool();
    // Destroys every row object, shown or pooled, and forgets the rows.
    void Clear();
    void UpdateVisible();
    GameObject* GetFromPool();

    // Row objects that exist now (pooled or shown).
    size_t RowObjectCount() const;

protected:
    void LateUpdate() override;

private:
    float ScrollY() const;
    void Recycle();

    // Every row object made by the last Populate.
    std::vector<WeakRef<GameObject>> rows_;
    float lastY_ = 0;
    bool hasPool_ = false;
};

}  // namespace mw
