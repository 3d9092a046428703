/*
 * Holds colours by property name and an ordered list of tint layers that refer to those names.
 */
#include "engine/draw/Material.h"

namespace mw {

void Material::SetColor(std::string_view name, Color color) {
    // The map compares string views directly, so a string is built only when a name is first set.
    auto it = colors_.find(name);
    if (it != colors_.end()) {
        it->second = color;
    } else {
        colors_.emplace(std::string(name), color);
    }
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasColor(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

// The property need not be set yet; GetColor gives white until it is.
void Material::AddLayer(std::shared_ptr<const Sprite> mask, std::string colorProperty) {
    layers_.push_back({std::move(mask), std::move(colorProperty)});
}

}  // namespace mw
