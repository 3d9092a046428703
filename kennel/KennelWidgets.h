#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;
class Text;
class UIImage;

// Small pieces the kennel screens are built from.
class KennelWidgets {
public:
    // A text placed at anchor/pivot `at`, `position` from it, `size` big.
    static Text* Label(GameObject& parent, const std::string& name, float fontSize, Vec2 at,
                       Vec2 position, Vec2 size);
    // A bar's dark track with a filled image; returns the fill. With `bonus` set a second fill
    // sits behind the first and is returned there.
    static UIImage* Bar(GameObject& parent, const std::string& name, Vec2 at, Vec2 position,
                        Vec2 size, const Color& fill, UIImage** bonus = nullptr);
    // A bold-labelled button at `at`.
    static GameObject* Button(GameObject& parent, const std::string& name, const std::string& label,
                              bool positive, Vec2 at, Vec2 position, Vec2 size,
                              std::function<void()> onClick);
};

}  // namespace mw
