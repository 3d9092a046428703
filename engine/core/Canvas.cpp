/*
 * Sizes a canvas's root rectangle in canvas units and tells the engine when its sort order
 * changes.
 */
#include "engine/core/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace mw {

void Canvas::Awake() {
    Owner().AddRect();
}

void Canvas::SetSortOrder(int order) {
    if (order == sortOrder_) {
        return;
    }
    sortOrder_ = order;
    GetEngine().MarkDrawOrderChanged();
}

void Canvas::Fit(int screenWidth, int screenHeight) {
    scale_ = scaler.ScaleFor(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    RectTransform& rect = Owner().AddRect();
    // At scale 2, a 3840 x 2160 screen gives a root of 1920 x 1080.
    rect.SetRootRect({0, 0, static_cast<float>(screenWidth) / scale_,
                      static_cast<float>(screenHeight) / scale_});
}

}  // namespace mw
