#pragma once

#include <string_view>

namespace mw {

class Engine;

// Bakes the shared interface art (panels, header band, buttons, close button, the money icons
// of <sprite=0> and <sprite=1>, particle pieces) into the engine's sprite registry once.
class UiArt {
public:
    static constexpr std::string_view kCash = "cash";
    static constexpr std::string_view kTokens = "tokens";
    static constexpr std::string_view kPanel = "UI/panel";
    static constexpr std::string_view kHeaderBand = "UI/header-band";
    static constexpr std::string_view kButtonPositive = "UI/button-positive";
    static constexpr std::string_view kButtonPositivePressed = "UI/button-positive-pressed";
    static constexpr std::string_view kButtonNeutral = "UI/button-neutral";
    static constexpr std::string_view kButtonNeutralPressed = "UI/button-neutral-pressed";
    static constexpr std::string_view kCloseButton = "UI/close-button";
    static constexpr std::string_view kCoinShine = "UI/coin-shine";
    static constexpr std::string_view kBadge = "UI/icon-badge";
    static constexpr std::string_view kStar = "UI/star";
    // The panel art's shadow reaches this far past the panel's edge (canvas units).
    static constexpr float kPanelShadowMargin = 16.0f;

    // Registers everything unless it is there already. The money icons go first when the
    // registry is empty, so rich text finds cash at index 0 and tokens at index 1.
    static void Ensure(Engine& engine);
};

}  // namespace mw
