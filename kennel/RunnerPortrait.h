#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Color.h"

namespace mw {

class RunnerData;
class UIImage;

// A hound's picture in its own colours: a puppy, a sitting male or a standing female, with
// the gender sign when asked. The palette row keeps the three coat colours and their shades
// the way the colour-swapping look reads them.
class RunnerPortrait : public Component {
public:
    static constexpr size_t kPaletteWidth = 13;
    enum class Kind { Template, PuppyMale, PuppyFemale, Male, Female };

    std::shared_ptr<RunnerData> runner;
    WeakRef<UIImage> portrait;
    WeakRef<UIImage> genderSymbol;
    bool _uniqueMaterial = false;
    bool _showGender = false;
    std::array<Color, kPaletteWidth> newSwapPal{};

    void Init(std::shared_ptr<RunnerData> hound, bool uniqueMaterial, bool showGender);
    void Init(bool uniqueMaterial, bool showGender);
    // The kennel's picture: no gender sign, a puppy a little smaller, a female standing.
    void InitKennel(std::shared_ptr<RunnerData> hound);

    static Color ColorPercent(const Color& col, float factor);
    // Pixels 1-4 from color1, 5-8 from color3, 9-12 from color2; pixel 0 keeps the template's.
    static std::array<Color, kPaletteWidth> Palette(const RunnerData& hound);

    Kind Shown() const { return kind_; }
    bool GenderShown() const;

private:
    void Draw(float puppyScale);
    Kind kind_ = Kind::Template;
};

}  // namespace mw
