#pragma once

#include "core/ScreenCatalogue.h"

namespace mw {

// The breeding screens' entries of the game's catalogue: the stud browser and the family view
// over the race scene, the dog designer's scene and its colour picker.
class BreedingCatalogue {
public:
    static void AddBreedingScreens(ScreenCatalogue& catalogue);
};

}  // namespace mw
