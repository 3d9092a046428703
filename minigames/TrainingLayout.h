#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/Trackable.h"

namespace mw {

class GameObject;
class Text;
class TrainingMiniGame;

// Places the training game in the window below the race screen's top bar: the ring centred
// and square (so it stays round at any window shape), as large as the header above it, the
// how-to panel below it and the bar beside it allow; the prompts over it. Runs when the
// window changes size.
class TrainingLayout : public Component, public LayoutController {
public:
    static constexpr float kLargestRing = 620.0f;
    static constexpr float kMargin = 24.0f;
    static constexpr float kBarWidth = 44.0f;
    static constexpr float kGap = 24.0f;
    static constexpr float kHeaderHeight = 110.0f;

    WeakRef<TrainingMiniGame> game;
    WeakRef<GameObject> ring;
    WeakRef<GameObject> sparkle;
    WeakRef<GameObject> bar;
    WeakRef<GameObject> header;
    WeakRef<GameObject> howTo;
    WeakRef<Text> howToText;
    WeakRef<GameObject> successPrompt;
    WeakRef<GameObject> failPrompt;

    void Apply();
    void RebuildLayout() override;
    void OnLayoutChanged(unsigned changes) override;

protected:
    void OnEnable() override;

private:
    bool due_ = true;
};

}  // namespace mw
