#pragma once

#include <memory>

#include "engine/draw/Sprite.h"
#include "engine/math/Color.h"

namespace mw {

class Engine;

// The day sky behind everything (a vertical gradient, #8ED1F2 at the top to #D9F1FB at the
// horizon) and the plain sprite the weather tint is drawn with. Scale them by the view size
// over their world size.
class SkyArt {
public:
    static constexpr Color kTop = Color::FromRGB(0x8ED1F2);
    static constexpr Color kBottom = Color::FromRGB(0xD9F1FB);

    static std::shared_ptr<const Sprite> Day(Engine& engine);
    static std::shared_ptr<const Sprite> Tint(Engine& engine);
    // The tint for a sky type drawn from the scenery generator (0..100): night blue, overcast
    // grey, sunset orange, or clear.
    static Color TintFor(int skyType);
};

}  // namespace mw
