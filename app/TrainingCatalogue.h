#pragma once

#include "core/ScreenCatalogue.h"

namespace mw {

// The training game's entries of the game's catalogue: before the first tap, and its two
// prompts.
class TrainingCatalogue {
public:
    static void AddTrainingScreens(ScreenCatalogue& catalogue);
};

}  // namespace mw
