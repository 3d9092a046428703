/*
 * Fills a hound card from its runner. Start calls Populate, which writes the texts, blanket and
 * portrait, then hands over to UpdateBars and ShowStats. Templates differ, so widgets are weak
 * references and a missing one is skipped. The click handlers pass the runner to the card's
 * callback or move to other screens through the navigation.
 */
#include "kennel/DogSelect.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Navigation.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "kennel/HoundTexts.h"
#include "kennel/RunnerPortrait.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

void SetText(const WeakRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

// Hound colours carry no alpha here, so the result is made fully opaque.
Color ToColor(const HoundColor& c) {
    return Color(c.r, c.g, c.b, 1.0f);
}

}  // namespace

std::string DogSelect::AgeText(int32_t age) {
    if (age < 0) {
        return "";
    }
    if (age == 0) {
        return "Puppy";
    }
    return age == 1 ? "1 Day Old" : std::to_string(age) + " Days Old";
}

void DogSelect::Start() {
    Populate();
}

// Can be called again after the runner changes; without a runner the card keeps what it shows.
void DogSelect::Populate() {
    if (!runner) {
        return;
    }
    const RunnerData& r = *runner;
    // A grade of zero or less shows the bare name, without an icon.
    SetText(runnerName, r.grade > 0 ? r.name + " " + r.GetGradeIcon() : r.name);
    if (UIImage* b = blanket.Get()) {
        b->color = ToColor(r.color2);
    }
    if (Text* n = blanketNumber.Get()) {
        n->SetText(std::to_string(blanketNo));
        // The number's colour is picked against the blanket's, so it stays readable on light and
        // dark blankets.
        n->color = Utils::PickInverseColor(ToColor(r.color2));
    }
    UpdateBars();
    SetText(ownerName, r.owner);
    if (RunnerPortrait* p = portrait.Get()) {
        p->Init(runner, true, showGender);
    }
    SetText(age, AgeText(r.age));
    SetText(weight, RaceUtils::FloatText(r.weight) + "kg");
    SetText(statsRaces, std::to_string(r.races) + " races");
    SetText(statsPrizeMoney, "<sprite=0>" + Utils::NiceNumber(r.prizeMoney));
    ShowStats();
}

// Needs a runner: Populate checks for one before calling this.
void DogSelect::ShowStats() {
    GameObject* panel = extendedStatsPanel.Get();
    if (!panel) {
        return;
    }
    RunnerData& r = *runner;
    // Strength below 1 means there are no stats to show, so the other panel takes this one's
    // place.
    if (r.strength < 1) {
        panel->SetActive(false);
        if (GameObject* none = noExtendedStatsPanel.Get()) {
            none->SetActive(true);
        }
        return;
    }
    // The bonuses are worked out before StatsWithBonuses reads the hound, and the bars are emptied
    // before they are animated.
    r.GetAllItemBonuses();
    ResetSliders();
    panel->SetActive(true);
    if (GameObject* none = noExtendedStatsPanel.Get()) {
        none->SetActive(false);
    }
    // Strength and endurance run from -20 to 70, the percent stats from 0 to 100.
    const auto values = HoundTexts::StatsWithBonuses(r);
    // Templates with fewer than three rows show at most two. Larger ones show up to four, or up to
    // six with showRecoveryTraining; six rows without the flag leave the last two hidden.
    const size_t shown = statRows.size() < 3    ? std::min<size_t>(2, statRows.size())
                         : showRecoveryTraining ? std::min<size_t>(6, statRows.size())
                                                : std::min<size_t>(4, statRows.size());
    for (size_t i = 0; i < statRows.size(); ++i) {
        const StatRow& row = statRows[i];
        if (GameObject* o = row.row.Get()) {
            o->SetActive(i < shown);
        }
        if (i >= shown) {
            continue;
        }
        const auto [value, bonus] = values[i];
        // The offset moves the lowest value to an empty bar: strength 25 fills (25 + 20) / 90 =
        // 0.5. With a bonus of 9 the bonus bar gets 54 / 90 = 0.6, as it shows the total and not
        // the bonus alone.
        const float scale = i < 2 ? 90.0f : 100.0f;
        const float offset = i < 2 ? 20.0f : 0.0f;
        if (i < 2) {
            SetText(row.number, std::to_string(value));
        }
        if (UIImage* bar = row.base.Get()) {
            HoundTexts::TweenBar(*bar, (static_cast<float>(value) + offset) / scale);
        }
        if (UIImage* bar = row.bonus.Get()) {
            HoundTexts::TweenBar(*bar, (static_cast<float>(value + bonus) + offset) / scale);
        }
    }
}

void DogSelect::ResetSliders() {
    if (!runner || runner->strength <= 0) {
        return;
    }
    for (const StatRow& row : statRows) {
        for (const WeakRef<UIImage>& bar : {row.base, row.bonus}) {
            if (UIImage* b = bar.Get()) {
                b->fillAmount = 0.0f;
            }
        }
    }
}

void DogSelect::UpdateBars() {
    if (!runner) {
        return;
    }
    if (UIImage* happy = happySlider.Get()) {
        happy->fillAmount = static_cast<float>(runner->happiness) / 100.0f;
    }
    if (UIImage* energy = fatigueSlider.Get()) {
        const float value = static_cast<float>(runner->fatigue) / 100.0f;
        energy->fillAmount = value;
        // Below 20 out of 100 the bar turns dark red as a warning.
        if (value < 0.2f) {
            energy->color = Color::FromRGB(0x880033);
        }
    }
}

void DogSelect::OnClick() {
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTap();
    }
    if (callback) {
        callback(runner);
    }
}

void DogSelect::ClickSire() {
    // An id of zero or less means there is no sire to open; ClickDam follows the same rule.
    if (runner && runner->sire > 0) {
        GameManager::Nav().Open("RunnerDetailShort", ScreenArgs::Id(runner->sire));
    }
}

void DogSelect::ClickDam() {
    if (runner && runner->dam > 0) {
        GameManager::Nav().Open("RunnerDetailShort", ScreenArgs::Id(runner->dam));
    }
}

void DogSelect::VisitShop() {
    // The waiting messages are dropped before the shown one is closed, so none of them is left to
    // cover the shop.
    GameMessage::messageQueue.clear();
    if (GameMessage::IsShown()) {
        GameMessage::Close(true);
    }
    Navigation& nav = GameManager::Nav();
    // Only the screens that are open are closed, and the shop is opened after them.
    for (const char* screen : {"RunnerSelection", "RaceList", "ScienceLab"}) {
        if (nav.IsOpen(screen)) {
            nav.Close(screen, true);
        }
    }
    nav.Open("Shop");
}

}  // namespace mw
