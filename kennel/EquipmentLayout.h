#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;
class ScaleToFitNew;

// Arranges the equipment panel's groups for the window: side by side in a wide window, the
// storage below the hound in a tall one, then scales the content to fit. Sits on the content's
// parent and follows its size.
class EquipmentLayout : public Component, public LayoutController {
public:
    struct Place {
        WeakRef<GameObject> object;
        Vec2 wide;
        Vec2 tall;
    };
    std::vector<Place> places;
    Vec2 wideSize;
    Vec2 tallSize;
    WeakRef<GameObject> content;
    WeakRef<ScaleToFitNew> fit;

    bool Tall() const { return tall_; }

    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void Start() override;

private:
    bool tall_ = false;
    bool placed_ = false;
};

}  // namespace mw
