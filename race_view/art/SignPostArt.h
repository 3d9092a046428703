#pragma once

#include <memory>
#include <string_view>

#include "engine/draw/Sprite.h"

namespace mw {

class Engine;

// The distance sign: a white board with the metres to go, on a wooden post, standing at the
// far rail. One baked sprite per text ("HD/signpost-300"), made when first shown.
class SignPostArt {
public:
    static constexpr float kWidth = 250.0f;
    static constexpr float kHeight = 390.0f;

    static std::shared_ptr<const Sprite> Get(Engine& engine, std::string_view text);
};

}  // namespace mw
