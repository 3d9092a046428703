#pragma once

#include <string_view>

namespace mw {

class Engine;

// The engine's show-case scene (`marrowind --engine-demo`): a few hundred world sprites with
// a tinted material and particles behind a canvas with rich text in every tag, a clipped
// scrolling list, a clickable button and one tween per easing curve.
class EngineDemo {
public:
    static constexpr std::string_view kSceneName = "EngineDemo";
    // Number of drifting world sprites.
    static constexpr int kSprites = 300;
    // Rows of the scrolling list.
    static constexpr int kListRows = 30;
    // The text shown with every rich-text tag.
    static const char* const kRichSample;

    static void Build(Engine& engine);
};

}  // namespace mw
