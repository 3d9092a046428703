#pragma once

#include <memory>

namespace mw {

class Engine;
class Sprite;

// The game's picture in the rewarded-video stand-in's advertisement.
class AdVideoArt {
public:
    // A white running hound (the overlay tints it per runner) in stride 0 (stretched out) or
    // 1 (gathered under the body).
    static std::shared_ptr<const Sprite> Runner(Engine& engine, int stride);
};

}  // namespace mw
