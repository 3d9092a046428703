#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace mw {

// The game's palette and measures at the 1920x1080 reference; every box and overlay takes its
// look from here so later screens match.
struct ArtStyle {
    static constexpr Color kPanel = Color::FromRGB(0x1E2A3A, 0.94f);
    static constexpr Color kPanelBorder = Color::FromRGB(0x3A4E66);
    static constexpr Color kHeaderBand = Color::FromRGB(0x2C3E55);
    static constexpr Color kText = Color::FromRGB(0xFFFFFF);
    static constexpr Color kTextSecondary = Color::FromRGB(0xB8C7D9);
    static constexpr Color kAccent = Color::FromRGB(0xFFB000);
    static constexpr Color kPositive = Color::FromRGB(0x3FB950);
    static constexpr Color kPositivePressed = Color::FromRGB(0x2E8B3D);
    static constexpr Color kNeutral = Color::FromRGB(0x3A4E66);
    static constexpr Color kNeutralPressed = Color::FromRGB(0x2C3E55);
    static constexpr Color kDanger = Color::FromRGB(0xD9534F);
    static constexpr Color kCoin = Color::FromRGB(0xF5C542);
    static constexpr Color kCoinRim = Color::FromRGB(0xC9952B);
    static constexpr Color kDim = Color(0.0f, 0.0f, 0.0f, 0.5f);

    static constexpr float kPanelRadius = 24.0f;
    static constexpr float kButtonRadius = 20.0f;
    static constexpr float kButtonHeight = 88.0f;
    static constexpr float kPadding = 32.0f;
    static constexpr float kShadow = 8.0f;
    static constexpr float kShadowOpacity = 0.35f;

    static constexpr float kTitleSize = 64.0f;
    static constexpr float kHeadingSize = 44.0f;
    static constexpr float kBodySize = 32.0f;
    static constexpr float kSmallSize = 26.0f;
    // The least a text shrinking to fit its box goes to, as a share of its size (minFontSize):
    // a long name or a large amount still reads whole on a narrow window.
    static constexpr float kShrinkFloor = 0.4f;
};

}  // namespace mw
