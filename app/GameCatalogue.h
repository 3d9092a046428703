#pragma once

#include <string_view>

#include "core/ScreenCatalogue.h"

namespace mw {

// The game's catalogue: every screen and panel of the sign-in and race scenes, with the sample
// data the layout test opens them on (a 24-character name, an 8-digit amount).
class GameCatalogue {
public:
    static constexpr std::string_view kSampleName = "Bartholomew Quickfoot XV";
    static constexpr int64_t kSampleCash = 12'345'678;

    static ScreenCatalogue Make();
};

}  // namespace mw
