/*
 * Draws a hound's portrait from its age, gender and three coat colours. Init and InitKennel store
 * their settings and go through Draw, which builds the palette, picks a pose and takes the sprite
 * for that look from the art cache. The gender sign is switched after the drawing and apart from
 * it, so a missing portrait image does not stop it.
 */
#include "kennel/RunnerPortrait.h"

#include <utility>

#include "core/art/HoundArtCache.h"
#include "core/art/HoundLook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/UIImage.h"
#include "race/RunnerData.h"

namespace mw {

// Alpha becomes 1 whatever col carries, so a shade is opaque: red 0.5 at factor 0.7 gives 0.35.
Color RunnerPortrait::ColorPercent(const Color& col, float factor) {
    return {col.r * factor, col.g * factor, col.b * factor, 1.0f};
}

std::array<Color, RunnerPortrait::kPaletteWidth> RunnerPortrait::Palette(const RunnerData& hound) {
    std::array<Color, kPaletteWidth> row{};
    row[0] = Color::Clear();
    const Color c1 = HoundLook::ToColor(hound.color1);
    const Color c2 = HoundLook::ToColor(hound.color2);
    const Color c3 = HoundLook::ToColor(hound.color3);
    const float shades[3] = {0.7f, 0.8f, 0.9f};
    for (size_t i = 0; i < 3; ++i) {
        // Each pass fills one shade in all three groups: i = 0 writes 1, 5 and 9 at 0.7, i = 2
        // writes 3, 7 and 11 at 0.9. The unshaded colours then close the groups at 4, 8 and 12.
        row[1 + i] = ColorPercent(c1, shades[i]);
        row[5 + i] = ColorPercent(c3, shades[i]);
        row[9 + i] = ColorPercent(c2, shades[i]);
    }
    row[4] = c1;
    row[8] = c3;
    row[12] = c2;
    return row;
}

void RunnerPortrait::Init(std::shared_ptr<RunnerData> hound, bool uniqueMaterial, bool showGender) {
    runner = std::move(hound);
    Init(uniqueMaterial, showGender);
}

void RunnerPortrait::Init(bool uniqueMaterial, bool showGender) {
    _uniqueMaterial = uniqueMaterial;
    _showGender = showGender;
    Draw(0.7f);
    if (UIImage* sign = genderSymbol.Get()) {
        if (_showGender && runner) {
            sign->sprite = GetEngine().Sprites().Get(runner->gender == 1 ? "male" : "female");
            sign->Owner().SetActive(true);
        } else {
            sign->Owner().SetActive(false);
        }
    }
}

void RunnerPortrait::InitKennel(std::shared_ptr<RunnerData> hound) {
    runner = std::move(hound);
    _showGender = false;
    Draw(0.9f);
    if (UIImage* sign = genderSymbol.Get()) {
        sign->Owner().SetActive(false);
    }
}

bool RunnerPortrait::GenderShown() const {
    const UIImage* sign = genderSymbol.Get();
    return sign && sign->Owner().ActiveSelf();
}

void RunnerPortrait::Draw(float puppyScale) {
    UIImage* image = portrait.Get();
    if (!image || !runner) {
        return;
    }
    const bool puppy = runner->age <= 0;
    if (runner->gender == 1) {
        kind_ = puppy ? Kind::PuppyMale : Kind::Male;
    } else if (runner->gender == 2) {
        kind_ = puppy ? Kind::PuppyFemale : Kind::Female;
    } else {
        kind_ = Kind::Template;
    }
    newSwapPal = Palette(*runner);
    HoundLook look;
    // The row stores color3 before color2, so color2 is read from 12 and color3 from 8.
    look.color1 = newSwapPal[4];
    look.color2 = newSwapPal[12];
    look.color3 = newSwapPal[8];
    HoundArtCache& cache = HoundArtCache::For(GetEngine());
    // Only a grown female stands; puppies of either gender and the Template kind sit.
    const HoundPose pose = kind_ == Kind::Female ? HoundPose::Stand : HoundPose::Sit;
    image->sprite = cache.Still(look, pose);
    image->preserveAspect = true;
    // Set on every completed draw, so a portrait reused for a grown hound goes back to full size.
    const float scale = puppy ? puppyScale : 1.0f;
    image->Owner().GetRect()->SetLocalScale({scale, scale});
}

}  // namespace mw
