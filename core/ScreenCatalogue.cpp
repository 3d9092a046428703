/*
 * Keeps the screens in the order they were added and runs the builders of those that list the
 * requested scene.
 */
#include "core/ScreenCatalogue.h"

#include <algorithm>
#include <utility>

namespace mw {

void ScreenCatalogue::Add(Screen screen) {
    screens_.push_back(std::move(screen));
}

const ScreenCatalogue::Screen* ScreenCatalogue::Find(std::string_view name) const {
    auto it = std::find_if(screens_.begin(), screens_.end(),
                           [name](const Screen& s) { return s.name == name; });
    // Points into the vector, so a later Add may leave it dangling.
    return it == screens_.end() ? nullptr : &*it;
}

void ScreenCatalogue::Build(std::string_view scene, Engine& engine) const {
    for (const Screen& screen : screens_) {
        const bool here =
            std::find(screen.scenes.begin(), screen.scenes.end(), scene) != screen.scenes.end();
        // A screen may have no builder, and calling an empty function would throw.
        if (here && screen.build) {
            screen.build(engine);
        }
    }
}

}  // namespace mw
