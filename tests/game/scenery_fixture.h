#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/art/TrackGeometry.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/MersenneTwister.h"
#include "race_view/RaceBackground.h"

namespace mw {

// The race screen's world as the race scene sets it up: a camera of half-height 817, the
// ground strip, the scenery container and a landscape over them.
class SceneryWorld {
public:
    explicit SceneryWorld(Engine& engine) : engine_(engine) {
        GameObject* camObject = engine.CreateObject("Main Camera");
        camera = camObject->AddComponent<Camera>();
        camera->halfHeight = TrackGeometry::kViewHeight / 2;
        ground = engine.CreateObject("Ground");
        container = engine.CreateObject("Scenery");
        PlaceCamera(0);
    }

    // The camera showing the view whose lower-left corner is at x, the ground strip moved on
    // by whole tiles behind it, then the scenery refreshed.
    void PlaceCamera(float x) {
        const float w = ViewWidth();
        camera->Owner().GetTransform().SetLocalPosition(
            {x + w / 2, TrackGeometry::kViewHeight / 2});
        const float tiles = std::floor(std::max(0.0f, x) / TrackGeometry::kTileWidth);
        ground->GetTransform().SetLocalPosition({tiles * TrackGeometry::kTileWidth, 0});
        if (background) {
            background->DisplayScenery();
        }
    }
    float ViewWidth() const {
        return camera->VisibleWorld(engine_.ScreenWidth(), engine_.ScreenHeight()).w;
    }

    // The first seed from `from` whose first draw picks the background (0..2).
    static int32_t SeedFor(int wanted, int32_t from = 1) {
        for (int32_t seed = from;; ++seed) {
            MersenneTwister mt(seed);
            const uint32_t a = mt.MT_rand(0, 100);
            const int bg = a <= 44 ? 0 : (a <= 74 ? 1 : 2);
            if (bg == wanted) {
                return seed;
            }
        }
    }

    Camera* camera = nullptr;
    GameObject* ground = nullptr;
    GameObject* container = nullptr;
    std::unique_ptr<RaceBackground> background;

private:
    Engine& engine_;
};

}  // namespace mw
