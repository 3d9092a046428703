#include "betting/DividendsRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"

namespace mw {

namespace {

constexpr float kGap = 8.0f;
constexpr float kTextInsetX = 24.0f + 16.0f;  // the texts' left and right insets in their box
constexpr float kTextInsetY = 16.0f;

}  // namespace

void DividendsRow::Arrange() {
    RectTransform* row = GetRect();
    GameObject* left = exoticsBox.Get();
    GameObject* right = bigBetsBox.Get();
    Text* dividends = exotics.Get();
    Text* bets = bigBets.Get();
    if (!row || !left || !right || !dividends || !bets) {
        return;
    }
    const float width = row->Size().x;
    const float need = dividends->ContentSize().x + kTextInsetX;
    const bool hasBets = !bets->GetText().empty();
    RectTransform* l = left->GetRect();
    RectTransform* r = right->GetRect();
    if (width - std::max(need, 0.42f * width) - kGap >= kMinBigBets || !hasBets) {
        // Side by side: the dividends take their share, or what their text needs.
        const float split = hasBets ? std::max(need, 0.42f * width) / width : 1.0f;
        l->SetAnchors({0.0f, 0.0f}, {split, 1.0f});
        l->SetOffsets({0.0f, 0.0f}, {hasBets ? -kGap : 0.0f, 0.0f});
        r->SetAnchors({split, 0.0f}, {1.0f, 1.0f});
        r->SetOffsets({kGap, 0.0f}, {0.0f, 0.0f});
        right->SetActive(hasBets);
        row->SetSizeDelta({row->SizeDelta().x, kHeight});
        return;
    }
    // Stacked: the dividends over the big bets, each across the row.
    const float top = std::max(kHeight - 16.0f, dividends->ContentSize().y + 2.0f * kTextInsetY);
    right->SetActive(true);
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Measured across the row with room for every line (a truncating text measures only what
    // fits its box).
    r->SetOffsets({0.0f, -top - kGap - 4000.0f}, {0.0f, -top - kGap});
    const float betsHeight = std::max(80.0f, bets->ContentSize().y + 2.0f * kTextInsetY);
    r->SetOffsets({0.0f, -top - kGap - betsHeight}, {0.0f, -top - kGap});
    l->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    l->SetOffsets({0.0f, -top}, {0.0f, 0.0f});
    row->SetSizeDelta({row->SizeDelta().x, top + kGap + betsHeight});
}

}  // namespace mw
