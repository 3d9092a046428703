/*
 * Serves an engine's baked control sprites by string key, running a maker only on a miss, from one
 * component found by name among the persistent scene's roots.
 */
#include "engine/controls/ControlShapeCache.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/ShapeBaker.h"

namespace mw {

ControlShapeCache& ControlShapeCache::For(Engine& engine) {
    Scene& persistent = engine.PersistentScene();
    for (size_t i = 0; i < persistent.RootCount(); ++i) {
        GameObject* o = persistent.Root(i);
        // A holder already marked for destruction is passed over, so a fresh one is made below.
        if (o->Name() == kObjectName && !o->DestroyPending()) {
            if (auto* cache = o->GetComponent<ControlShapeCache>()) {
                return *cache;
            }
        }
    }
    GameObject* holder = engine.CreateObject(std::string(kObjectName));
    engine.DontDestroyOnLoad(holder);
    return *holder->AddComponent<ControlShapeCache>();
}

std::shared_ptr<const Sprite> ControlShapeCache::Get(const std::string& key, const Maker& make) {
    // A hit ignores make, so the key must name every parameter that alters the shape.
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        return it->second;
    }
    ShapeBaker baker(GetEngine().GetRenderer());
    std::shared_ptr<const Sprite> sprite = make(baker);
    sprites_.emplace(key, sprite);
    return sprite;
}

}  // namespace mw
