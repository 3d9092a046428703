#pragma once

#include <memory>
#include <string_view>

#include "engine/draw/Sprite.h"

namespace mw {

class Engine;

// The small race icons shared by the race screens: the track condition ("HD/icon-wet", a rain
// cloud; "HD/icon-dry", a sun) and the grade badges used inline in text ("grade-1" to
// "grade-6", grade 6 showing "M"). Baked at twice their 64-unit size; registered once.
class RaceIconArt {
public:
    static constexpr std::string_view kWet = "HD/icon-wet";
    static constexpr std::string_view kDry = "HD/icon-dry";
    static constexpr float kSize = 64.0f;

    // Registers the icons the registry does not have yet.
    static void Register(Engine& engine);
    static std::shared_ptr<const Sprite> Wet(Engine& engine);
    static std::shared_ptr<const Sprite> Dry(Engine& engine);
};

}  // namespace mw
