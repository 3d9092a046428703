#pragma once

#include <memory>
#include <string>

#include "engine/draw/Sprite.h"

namespace mw {

class Engine;

// The eleven scenery objects behind the track ("HD/scenery1" to "HD/scenery11"), drawn so that
// an object scale of 100 shows them at their natural size. The far ones (1 oak trees, 2 pines,
// 6 rolling hills, 10 mountains) hang from the top of the view with their feet behind the
// skyline; the others (3 fence, 4 bushes, 5 grandstand with its crowd, 7 barn, 8 flags,
// 9 scoreboard, 11 windmill) stand on the field behind the far rail.
class SceneryArt {
public:
    static constexpr int kCount = 11;

    static std::string ResourceName(int number);
    // True for the objects hung from the top of the view.
    static bool HangsFromTop(int number);
    // The baked object (number clamped to 1..11).
    static std::shared_ptr<const Sprite> Get(Engine& engine, int number);
};

}  // namespace mw
