/*
 * Marks itself for a rebuild at the start and on size changes, then places the groups for a wide
 * or tall shape and refits the content.
 */
#include "kennel/EquipmentLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/ScaleToFitNew.h"

namespace mw {

void EquipmentLayout::Start() {
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void EquipmentLayout::OnLayoutChanged(unsigned changes) {
    if (changes & (kOwnSize | kParentSize)) {
        GetEngine().MarkLayoutForRebuild(&Owner());
    }
}

void EquipmentLayout::RebuildLayout() {
    const Vec2 size = GetRect()->Size();
    // Without a real size the shape is unknown, so placed_ stays as it is and a later rebuild
    // decides.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const bool tall = size.y > size.x;
    // Positions are written the first time and when the shape flips; 800 by 1200 is tall, while a
    // square counts as wide.
    if (!placed_ || tall != tall_) {
        placed_ = true;
        tall_ = tall;
        for (const Place& place : places) {
            if (GameObject* o = place.object.Get()) {
                o->GetRect()->SetAnchoredPosition(tall ? place.tall : place.wide);
            }
        }
        if (GameObject* c = content.Get()) {
            c->GetRect()->SetSizeDelta(tall ? tallSize : wideSize);
        }
    }
    // The content's own fit ran before this (children first): fit again to the new size.
    if (ScaleToFitNew* f = fit.Get()) {
        f->ScaleToFitParentContainer();
    }
}

}  // namespace mw
