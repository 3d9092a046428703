/*
 * Changes the swatch of one colour row, through the picker or at random. The swatch itself holds
 * the chosen colour, and DogDesigner reads it back to recolour the hound.
 */
#include "kennel/ColorInput.h"

#include "core/Utils.h"
#include "engine/draw/UIImage.h"
#include "kennel/DogDesigner.h"
#include "kennel/RandomColorSelector.h"

namespace mw {

void ColorInput::ClickColor() {
    RandomColorSelector* picker = randomColorSelector.Get();
    UIImage* swatch = colorSwatch.Get();
    if (picker && swatch) {
        picker->Init(*swatch);
    }
}

void ColorInput::Random() {
    if (UIImage* swatch = colorSwatch.Get()) {
        swatch->color = Utils::RandomSolidColor();
    }
    if (DogDesigner::current) {
        DogDesigner::current->UpdateDogColour();
    }
}

}  // namespace mw
