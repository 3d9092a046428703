#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace mw::testing {

// The first object of that name at or below `root` that is active in the hierarchy, depth first:
// rows and cards of one list share their children's names.
inline GameObject* ShownDescendant(GameObject& root, const std::string& name) {
    if (root.Name() == name && root.ActiveInHierarchy()) {
        return &root;
    }
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        if (GameObject* found = ShownDescendant(*root.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace mw::testing
