#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace mw {

class Engine;
class GameObject;
class NineSlicePanel;
struct Sprite;

enum class ButtonKind { Positive, Neutral, Danger };

// The controls' default look, in canvas units at the 1920x1080 reference: palette colours,
// the thumb-sized minimum height, and white shapes (tinted per use) baked once per engine.
class ControlStyle {
public:
    static constexpr float kButtonRadius = 20.0f;
    static constexpr float kButtonMinHeight = 88.0f;
    static constexpr float kFieldRadius = 16.0f;
    static constexpr float kPanelRadius = 24.0f;
    static constexpr float kPadding = 32.0f;
    static constexpr float kBodySize = 32.0f;
    static constexpr float kSmallSize = 26.0f;
    static constexpr float kMinTextSize = 22.0f;

    static constexpr Color kPanel = Color::FromRGB(0x1E2A3A, 0.94f);
    static constexpr Color kPanelBorder = Color::FromRGB(0x3A4E66);
    static constexpr Color kHeader = Color::FromRGB(0x2C3E55);
    static constexpr Color kText = Color::FromRGB(0xFFFFFF);
    static constexpr Color kTextSecondary = Color::FromRGB(0xB8C7D9);
    static constexpr Color kAccent = Color::FromRGB(0xFFB000);
    static constexpr Color kFieldBackground = Color::FromRGB(0x14202E);
    static constexpr Color kTrack = Color::FromRGB(0x14202E);

    static Color ButtonColor(ButtonKind kind);
    static Color ButtonPressedColor(ButtonKind kind);
    // What a control that cannot be used looks like: its colour, greyed and faded.
    static Color Disabled(Color c);

    // A white rounded rectangle that nine-slices to any size (radius in canvas units).
    static std::shared_ptr<const Sprite> Rounded(Engine& engine, float radius);
    // Gives o a rounded panel of that radius and colour.
    static NineSlicePanel* AddRounded(GameObject& o, float radius, Color color);
    // A white rounded frame (outline only) of the given line width.
    static std::shared_ptr<const Sprite> Frame(Engine& engine, float radius, float width);
    // A white disc.
    static std::shared_ptr<const Sprite> Disc(Engine& engine, float radius);
    // A white tick mark in a square of the given size.
    static std::shared_ptr<const Sprite> Tick(Engine& engine, float size);
    // A white downward arrow head in a square of the given size.
    static std::shared_ptr<const Sprite> Arrow(Engine& engine, float size);
};

}  // namespace mw
