/*
 * Fills a grid with random colours and copies the tapped one to a swatch of the dog designer. Init
 * remembers the swatch, shows the picker, builds the buttons and hides the dog; a press runs
 * ColorSelected, which colours the swatch, updates the dog and closes. Close brings the dog back
 * and destroys the buttons, so the next opening offers new colours.
 */
#include "kennel/RandomColorSelector.h"

#include <cmath>
#include <string>

#include "core/Utils.h"
#include "engine/controls/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/UIImage.h"
#include "kennel/DogDesigner.h"

namespace mw {

int RandomColorSelector::SwatchCount(Vec2 area) {
    const float across = std::floor(area.x / kCell);
    const float down = std::floor(area.y / kCell);
    // Both counts must be positive, since two negative ones would multiply to a positive count. An
    // area of 430 by 220 gives 4 across and 2 down, so 8.
    return across > 0.0f && down > 0.0f ? static_cast<int>(across * down) : 0;
}

bool RandomColorSelector::Showing() const {
    return Owner().ActiveSelf();
}

void RandomColorSelector::Init(UIImage& swatch) {
    referenceColor = &swatch;
    Owner().SetActive(true);
    // The picker has to be active and laid out by now, because CreateRandomColors reads the list's
    // size to work out the grid.
    GetEngine().PrepareLayout();
    CreateRandomColors();
    if (DogDesigner::current) {
        DogDesigner::current->HideDog();
    }
}

void RandomColorSelector::CreateRandomColors() {
    DestroyContent();
    GameObject* list = listContainer.Get();
    if (!list || !colorSelectorOption) {
        return;
    }
    const Vec2 area = list->GetRect()->Size();
    const int across = static_cast<int>(std::floor(area.x / kCell));
    const int n = SwatchCount(area);
    // The grid centred across its area.
    const float left = (area.x - kCell * static_cast<float>(across)) / 2.0f;
    WeakRef<RandomColorSelector> self(this);
    for (int i = 0; i < n; ++i) {
        GameObject* option = colorSelectorOption(*list);
        if (!option) {
            continue;
        }
        option->SetName("Swatch" + std::to_string(i));
        const Color col = Utils::RandomSolidColor();
        RectTransform* rect = option->GetRect();
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        // In an area 430 wide, 4 cells take 420 and left is 5, so swatch 5 falls in column 1 of
        // row 1, at 110, -105. With no whole column n is 0, and the division by across is not
        // reached.
        rect->SetAnchoredPosition({left + kCell * static_cast<float>(i % across),
                                   -kCell * static_cast<float>(i / across)});
        // The colour on a picture of its own: a button tints its target graphic.
        GameObject* shown = option->Find("Colour");
        if (auto* image = (shown ? shown : option)->GetComponent<UIImage>()) {
            image->color = col;
        }
        if (auto* button = option->GetComponent<Button>()) {
            button->onClick.AddListener([self, col] {
                if (RandomColorSelector* s = self.Get()) {
                    s->ColorSelected(col);
                }
            });
        }
        swatches_.push_back(option);
    }
}

// The colour comes by value, so it outlives the pressed button, which Close destroys.
void RandomColorSelector::ColorSelected(Color col) {
    if (UIImage* swatch = referenceColor.Get()) {
        swatch->color = col;
    }
    if (DogDesigner::current) {
        DogDesigner::current->UpdateDogColour();
    }
    Close();
}

void RandomColorSelector::DestroyContent() {
    for (const auto& ref : swatches_) {
        if (GameObject* o = ref.Get()) {
            o->Destroy();
        }
    }
    swatches_.clear();
}

void RandomColorSelector::Close() {
    Owner().SetActive(false);
    if (DogDesigner::current) {
        DogDesigner::current->ShowDog();
    }
    DestroyContent();
}

}  // namespace mw
