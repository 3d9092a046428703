/*
 * Scales an object uniformly to its parent's size, once after Start and again whenever the parent
 * is resized. A due fit waits in due_ until a layout pass finds the component active.
 */
#include "ui/ScaleToFitNew.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/UIRect.h"

namespace mw {

void ScaleToFitNew::Start() {
    started_ = true;
    due_ = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void ScaleToFitNew::OnLayoutChanged(unsigned changes) {
    // From its start on; the first fit takes the parent as it is then.
    if ((changes & kParentSize) && started_) {
        due_ = true;
        GetEngine().MarkLayoutForRebuild(&Owner());
    }
}

void ScaleToFitNew::RebuildLayout() {
    if (due_ && IsActiveAndEnabled()) {
        ScaleToFitParentContainer();
    }
}

void ScaleToFitNew::ScaleToFitParentContainer() {
    due_ = false;
    RectTransform* rect = GetRect();
    RectTransform* parent = UIRect::ParentRect(Owner());
    if (!rect || !parent) {
        return;
    }
    Vec2 p = parent->Size();
    // This size includes the current scale, so the factors below multiply that scale instead of
    // replacing it.
    Vec2 own = UIRect::ScaledSize(*rect);
    if (own.x <= 0 || own.y <= 0) {
        return;
    }
    // A parent of 400 by 200 and an object of 100 by 100 give ratios 4 and 2, so the height
    // decides and the scale doubles. With fitVertical off, fitHorizontal applies 4 and the object
    // becomes taller than its parent.
    if (p.x / own.x > p.y / own.y && fitVertical) {
        rect->SetLocalScale(rect->LocalScale() * (p.y / own.y));
    } else if (fitHorizontal) {
        rect->SetLocalScale(rect->LocalScale() * (p.x / own.x));
    }
}

}  // namespace mw
