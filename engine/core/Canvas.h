#pragma once

#include "engine/core/CanvasScaler.h"
#include "engine/core/Component.h"

namespace mw {

// The root of an interface tree drawn over the world in screen space. Its rectangle covers
// the screen in canvas units (screen pixels divided by the scale factor). Canvases draw in
// ascending sort order; a canvas below another canvas is part of its parent's tree.
class Canvas : public Component {
public:
    CanvasScaler scaler;

    int SortOrder() const { return sortOrder_; }
    // Takes effect in the next draw and hit test.
    void SetSortOrder(int order);

    // Screen pixels per canvas unit, as of the last Fit.
    float ScaleFactor() const { return scale_; }
    // Sizes the root rectangle for a screen; done by the engine every frame.
    void Fit(int screenWidth, int screenHeight);

protected:
    void Awake() override;

private:
    float scale_ = 1.0f;
    int sortOrder_ = 0;
};

}  // namespace mw
