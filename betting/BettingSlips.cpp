/*
 * Fills a scrolling panel with one slip for each unclaimed bet of the player and packs the slips
 * into columns. Init opens the panel, destroys the old slips and has Populate make new ones, which
 * LayoutSlips then places. LateUpdate repeats only the placing when the window's width changes.
 * The slips are held as weak references in slips_, so each pass over them skips any that have
 * gone.
 */
#include "betting/BettingSlips.h"

#include <algorithm>
#include <string>

#include "betting/BetSlipItem.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/screens/PanelMotion.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/services/Analytics.h"
#include "race/BetData.h"

namespace mw {

BettingSlips* BettingSlips::current = nullptr;
GameObject* BettingSlips::go = nullptr;

void BettingSlips::Awake() {
    current = this;
    go = &Owner();
    // Hidden only after current and go are set, so the inactive panel can still be reached through
    // them.
    Owner().SetActive(false);
}

void BettingSlips::OnDestroy() {
    // If another panel has since taken over the statics, they are left pointing at it.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void BettingSlips::Init() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->Services().analytics) {
        gm->Services().analytics->Event("BetSlipsViewed");
    }
    PanelMotion::Open(Owner());
    // Populate only appends, so without this a second Init would show every bet twice.
    RemoveSlips();
    Populate();
}

void BettingSlips::Close() {
    BettingSounds::PlayClose();
    Owner().SetActive(false);
    RemoveSlips();
    // The betting panel's "BET SLIPS(n)" counts what is left to collect.
    GameManager::Nav().Refresh("BettingPanel");
}

void BettingSlips::RemoveSlips() {
    for (const auto& ref : slips_) {
        if (BetSlipItem* slip = ref.Get()) {
            slip->Owner().Destroy();
        }
    }
    slips_.clear();
}

void BettingSlips::Populate() {
    Utils::Log("POPULATED");
    GameManager* gm = GameManager::instance;
    GameObject* content = list.Get();
    if (!gm || !gm->player || !content || !slipTemplate) {
        return;
    }
    for (const auto& [id, bet] : gm->player->bets) {
        Utils::Log(bet.betInfo);
        // A claimed bet gets no slip, so a player whose bets are all claimed sees the empty text.
        if (bet.claimed) {
            continue;
        }
        GameObject* o = slipTemplate(*content);
        auto* slip = o ? o->GetComponent<BetSlipItem>() : nullptr;
        if (!slip) {
            continue;
        }
        o->SetName("Slip" + std::to_string(id));
        slip->betID = id;
        slip->Init();
        slips_.emplace_back(slip);
    }
    if (Text* empty = emptyText.Get()) {
        empty->Owner().SetActive(slips_.empty());
    }
    LayoutSlips();
    if (ScrollView* view = scroll.Get()) {
        view->SetOffset({0.0f, 0.0f});
    }
}

void BettingSlips::LayoutSlips() {
    GameObject* content = list.Get();
    GameObject* window = content ? content->Parent() : nullptr;
    if (!content || !window || !window->GetRect()) {
        return;
    }
    const float width = window->GetRect()->Size().x;
    laidOutWidth_ = width;
    // A width of 1400 gives 1424 / 464, so 3 columns using 1368, with 16 left on each side. At
    // least one column is kept because min_element below needs a height to point at.
    const int columns = std::max(1, static_cast<int>((width + kGap) / (kSlipWidth + kGap)));
    // The columns are centred in the window.
    const float used = columns * kSlipWidth + (columns - 1) * kGap;
    const float left = std::max(0.0f, (width - used) / 2.0f);
    std::vector<float> heights(static_cast<size_t>(columns), 0.0f);
    for (const auto& ref : slips_) {
        BetSlipItem* slip = ref.Get();
        if (!slip) {
            continue;
        }
        RectTransform* r = slip->Owner().GetRect();
        // Ties go to the leftmost column, so the first slips fill the top row from left to right.
        const auto shortest = std::min_element(heights.begin(), heights.end());
        const auto column = static_cast<float>(shortest - heights.begin());
        r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        r->SetPivot({0.0f, 1.0f});
        r->SetAnchoredPosition({left + column * (kSlipWidth + kGap), -*shortest});
        *shortest += r->SizeDelta().y + kGap;
    }
    // Each height includes the gap after its last slip, so the content ends 24 below the tallest
    // column; with no slips it is 0.
    const float tallest = *std::max_element(heights.begin(), heights.end());
    RectTransform* c = content->GetRect();
    c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    c->SetPivot({0.5f, 1.0f});
    c->SetOffsets({0.0f, -tallest}, {0.0f, 0.0f});
    if (ScrollView* view = scroll.Get()) {
        view->Refresh();
    }
}

void BettingSlips::LateUpdate() {
    GameObject* content = list.Get();
    GameObject* window = content ? content->Parent() : nullptr;
    // laidOutWidth_ starts at -1, which no real width equals, so a panel not yet laid out is
    // placed here too.
    if (window && window->GetRect() && window->GetRect()->Size().x != laidOutWidth_) {
        LayoutSlips();
    }
}

}  // namespace mw
