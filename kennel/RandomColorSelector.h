#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "ui/BackClosable.h"

namespace mw {

class GameObject;
class UIImage;

// The colour picker of the dog designer: as many random solid colours as whole 105-unit
// cells fit its grid; a tap on one gives it to the swatch being chosen for.
class RandomColorSelector : public Component, public BackClosable {
public:
    static constexpr float kCell = 105.0f;

    // --- scene content
    WeakRef<GameObject> listContainer;
    // Makes one swatch button in the grid (its colour on a child "Colour"); its press is wired
    // here.
    std::function<GameObject*(GameObject& list)> colorSelectorOption;

    WeakRef<UIImage> referenceColor;

    // Whole cells across times whole cells down.
    static int SwatchCount(Vec2 area);

    void Init(UIImage& swatch);
    void CreateRandomColors();
    void ColorSelected(Color col);
    void DestroyContent();
    void Close();
    void CloseFromBack() override { Close(); }

    bool Showing() const;
    const std::vector<WeakRef<GameObject>>& Swatches() const { return swatches_; }

private:
    std::vector<WeakRef<GameObject>> swatches_;
};

}  // namespace mw
