#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"

namespace mw {

class GameObject;

// The engine tells layouts nothing about size or child changes, so the layout components keep
// a snapshot of what they depend on and compare it once a frame. Cheap: sizes are cached
// behind the rectangles' dirty flags and the child list is a few ids.
class LayoutWatch {
public:
    enum Change : unsigned {
        kNone = 0,
        kOwnSize = 1,      // its own rectangle's size or scale
        kParent = 2,       // moved under another parent
        kParentSize = 4,   // the parent rectangle's size
        kChildren = 8,     // children added, removed, reordered, shown or hidden
        kChildSizes = 16,  // a child's size or scale
    };

    explicit LayoutWatch(unsigned watch) : watch_(watch) {}

    // What changed since the last call (everything watched on the first call).
    unsigned Poll(const GameObject& object);
    // Takes the current state as seen, so a layout's own writes do not come back as changes.
    void Sync(const GameObject& object) { Poll(object); }

private:
    struct ChildState {
        uint64_t id;
        bool active;
        Vec2 size;
        bool operator==(const ChildState&) const = default;
    };

    unsigned watch_;
    bool first_ = true;
    Vec2 size_;
    Vec2 scale_;
    uint64_t parentId_ = 0;
    Vec2 parentSize_;
    std::vector<ChildState> children_;
    std::vector<ChildState> scratch_;
};

}  // namespace mw
