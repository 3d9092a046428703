/*
 * Bakes the pictures of a hound look on first request and keeps the latest looks for reuse. The
 * static For finds or creates the one cache object in the persistent scene, Get searches its list
 * and calls Bake on a miss, and HoundFrames::For then picks a picture by pose and frame. The list
 * is ordered by last use, which decides what is dropped when it is full.
 */
#include "race_view/art/HoundArtCache.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"

namespace mw {

const std::shared_ptr<const Sprite>& HoundFrames::For(HoundPose pose, int frame) const {
    switch (pose) {
        case HoundPose::Gallop:
            // Wraps a frame of either sign into 0..11: 12 gives 0, and -1 gives -1 + 12 = 11,
            // where a single % would leave a negative index.
            return gallop[static_cast<size_t>(
                ((frame % HoundArt::kGallopFrames) + HoundArt::kGallopFrames) %
                HoundArt::kGallopFrames)];
        case HoundPose::Sit:
            return sit;
        case HoundPose::Stand:
        default:
            return stand;
    }
}

HoundArtCache& HoundArtCache::For(Engine& engine) {
    Scene& persistent = engine.PersistentScene();
    for (size_t i = 0; i < persistent.RootCount(); ++i) {
        GameObject* o = persistent.Root(i);
        // A holder already marked for destruction is passed over, since its cache would go with
        // it; a new one is made instead.
        if (o->Name() == kObjectName && !o->DestroyPending()) {
            if (auto* cache = o->GetComponent<HoundArtCache>()) {
                return *cache;
            }
        }
    }
    GameObject* holder = engine.CreateObject(std::string(kObjectName));
    engine.DontDestroyOnLoad(holder);
    return *holder->AddComponent<HoundArtCache>();
}

std::shared_ptr<const HoundFrames> HoundArtCache::Get(const HoundLook& look) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == look) {
            // Moves the entry to the front without copying it, so the back of the list is the look
            // unused for longest.
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().second;
        }
    }
    auto frames = Bake(look);
    // The new look goes in front and the loop drops from the back, so it cannot evict what was
    // just baked.
    entries_.emplace_front(look, frames);
    // Hounds still showing a dropped look keep its sprites alive through their own handle.
    while (entries_.size() > kCapacity) {
        entries_.pop_back();
    }
    return frames;
}

std::shared_ptr<const HoundFrames> HoundArtCache::Bake(const HoundLook& look) {
    ++bakes_;
    Engine& engine = GetEngine();
    Renderer* renderer = engine.GetRenderer();
    // When nothing is drawn, the font lookup and the painting are both skipped.
    const bool draws = renderer && renderer->Draws();
    const Font* font = nullptr;
    if (draws) {
        if (const FontLibrary* fonts = engine.Fonts()) {
            font = &fonts->Face(true, false);
        }
    }
    ShapeBaker baker(draws ? renderer : nullptr, HoundArt::kScale);
    const Vec2 pivot = HoundArt::Pivot();
    auto make = [&](HoundPose pose, int frame) {
        Sprite sprite;
        if (draws) {
            const PixelCanvas canvas = HoundArt::Draw(look, pose, frame, font);
            sprite = *baker.FromCanvas(canvas);
        } else {
            sprite.size = {HoundArt::kCanvasWidth * HoundArt::kScale,
                           HoundArt::kCanvasHeight * HoundArt::kScale};
        }
        sprite.pixelsPerUnit = HoundArt::kPixelsPerUnit;
        sprite.pivot = pivot;
        sprite.name = "hound";
        return std::make_shared<const Sprite>(std::move(sprite));
    };
    auto frames = std::make_shared<HoundFrames>();
    for (int i = 0; i < HoundArt::kGallopFrames; ++i) {
        frames->gallop[static_cast<size_t>(i)] = make(HoundPose::Gallop, i);
    }
    frames->stand = make(HoundPose::Stand, 0);
    frames->sit = make(HoundPose::Sit, 0);
    return frames;
}

}  // namespace mw
