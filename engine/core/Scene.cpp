/*
 * Defines the constructor and destructor where GameObject is a complete type, which freeing the
 * owned roots requires.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace mw {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

}  // namespace mw
