/*
 * Creates the object under its parent or through the engine first, then runs the builder, so
 * components are added to an object already placed.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace mw {

GameObject* Template::Instantiate(Engine& engine, GameObject* parent) const {
    GameObject* object = nullptr;
    if (parent) {
        object = ui_ ? parent->CreateUIChild(name_) : parent->CreateChild(name_);
    } else {
        object = ui_ ? engine.CreateUIObject(name_) : engine.CreateObject(name_);
    }
    // A template without a builder still yields an object, just an unfilled one.
    if (builder_) {
        builder_(*object);
    }
    return object;
}

}  // namespace mw
