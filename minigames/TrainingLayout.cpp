/*
 * Works out where the parts of the training game go, in units from the root's bottom left.
 * Enabling the component, or a change of its own or its parent's size, sets due_ and asks the
 * engine for a rebuild. RebuildLayout then runs Apply, which sizes the ring first and hangs
 * everything else on its centre and diameter. The game hears of the new ring size last, once the
 * ring has it.
 */
#include "minigames/TrainingLayout.h"

#include <algorithm>

#include "core/art/ArtStyle.h"
#include "core/art/PanelFrame.h"
#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "minigames/TrainingMiniGame.h"

namespace mw {

namespace {

// Centre and size from the root's bottom left.
void PlaceAt(const WeakRef<GameObject>& ref, Vec2 centre, Vec2 size) {
    if (GameObject* o = ref.Get(); o && o->GetRect()) {
        RectTransform* r = o->GetRect();
        // Both anchors in one corner make the size delta the full size, which RingResized counts
        // on when it reads the ring's.
        r->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r->SetPivot({0.5f, 0.5f});
        r->SetAnchoredPosition(centre);
        r->SetSizeDelta(size);
    }
}

}  // namespace

void TrainingLayout::OnEnable() {
    due_ = true;
    GetEngine().MarkLayoutForRebuild(&Owner());
}

void TrainingLayout::OnLayoutChanged(unsigned changes) {
    if (changes & (kOwnSize | kParentSize)) {
        due_ = true;
        GetEngine().MarkLayoutForRebuild(&Owner());
    }
}

void TrainingLayout::RebuildLayout() {
    if (due_ && IsActiveAndEnabled()) {
        Apply();
    }
}

void TrainingLayout::Apply() {
    due_ = false;
    RectTransform* root = GetRect();
    if (!root) {
        return;
    }
    const Vec2 size = root->Size();
    const bool portrait = size.x < size.y;
    const float below = portrait ? 210.0f : 170.0f;  // the how-to panel
    const float high = size.y - PanelFrame::kTopBar;
    const float side = kMargin + kBarWidth + kGap;
    // A width of 700 leaves at most 700 - 2 * 92 = 516 for the ring: room for the bar is kept on
    // both sides so the ring stays centred. The floor of 120 wins in a tiny window, where parts
    // may then overlap.
    const float d = std::max(120.0f, std::min({kLargestRing, size.x - 2.0f * side,
                                               high - 2.0f * std::max(kHeaderHeight, below) -
                                                   2.0f * (kMargin + UiArt::kPanelShadowMargin)}));
    const Vec2 centre{size.x * 0.5f, high * 0.5f};
    const float wide = std::min(size.x - 2.0f * kMargin, 900.0f);

    PlaceAt(ring, centre, {d, d});
    PlaceAt(sparkle, centre, {d, d});
    PlaceAt(bar, {centre.x + d * 0.5f + kGap + kBarWidth * 0.5f, centre.y}, {kBarWidth, d});
    PlaceAt(header, {centre.x, centre.y + d * 0.5f + 16.0f + kHeaderHeight * 0.5f},
            {wide, kHeaderHeight});
    PlaceAt(howTo, {centre.x, centre.y - d * 0.5f - 16.0f - below * 0.5f}, {wide, below});
    if (Text* t = howToText.Get()) {
        t->fontSize = portrait ? ArtStyle::kSmallSize : ArtStyle::kBodySize;
    }
    const Vec2 prompt{std::min(760.0f, size.x - 2.0f * kMargin),
                      std::min(520.0f, high - 2.0f * kMargin)};
    PlaceAt(successPrompt, centre, prompt);
    PlaceAt(failPrompt, centre, prompt);
    if (TrainingMiniGame* g = game.Get()) {
        g->RingResized();
    }
}

}  // namespace mw
