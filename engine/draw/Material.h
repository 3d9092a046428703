#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/math/Color.h"

namespace mw {

// Named colour properties for a sprite, and optional tint layers: each layer is a white mask
// sprite drawn over the base in the colour of one property (e.g. a hound's coat regions
// "color1", "color2", "color3"). Shared between renderers through shared_ptr.
class Material {
public:
    struct Layer {
        std::shared_ptr<const Sprite> mask;
        std::string colorProperty;
    };

    void SetColor(std::string_view name, Color color);
    // White when the property is not set.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    void AddLayer(std::shared_ptr<const Sprite> mask, std::string colorProperty);
    const std::vector<Layer>& Layers() const { return layers_; }
    void ClearLayers() { layers_.clear(); }

    // The property that tints the base sprite.
    static constexpr std::string_view kMainColor = "_Color";

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::vector<Layer> layers_;
};

}  // namespace mw
