#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mw {

// Puts a world renderer on its object (text meshes among sprites) at a sorting order when
// created. The engine sorts world renderers by order only; the layer name is kept for scenes
// that name one.
class ExposeSortingLayer : public Component {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

protected:
    void Awake() override;
};

}  // namespace mw
