/*
 * Fills one hound's row on the race card and works out a computer-run hound's form. Show stores
 * the entry that ClickHound and ShowOdds use later, so it has to run first. For a hound without an
 * owner it calls the member CalculateExtendedStats, which takes the reference race and current id
 * from the betting panel and game manager and hands them to the static one. That one walks back
 * through the cached races and returns two blocks of text.
 */
#include "betting/DogSelectItem.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "betting/BettingPanel.h"
#include "betting/BettingPanelRules.h"
#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/text/RichText.h"
#include "race/RaceData.h"
#include "race/RaceUtils.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"

namespace mw {

namespace {

void SetText(const WeakRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

// Starts, then firsts, seconds and thirds: "4 1-2-0".
struct Record {
    int32_t starts = 0;
    std::array<int32_t, 3> places{};

    // Expects a position of 1 or more, as it indexes places with position - 1; the caller filters
    // out the rest. A fourth or later counts as a start only, so finishes of 1, 5, 2 and 2 read "4
    // 1-2-0".
    void Add(int32_t position) {
        ++starts;
        if (position <= 3) {
            ++places[static_cast<size_t>(position - 1)];
        }
    }
    std::string Text() const {
        return std::to_string(starts) + " " + std::to_string(places[0]) + "-" +
               std::to_string(places[1]) + "-" + std::to_string(places[2]);
    }
};

}  // namespace

void DogSelectItem::Show(std::shared_ptr<RunnerRaceData> entry) {
    runner = std::move(entry);
    // Hidden first, so a row filled again does not keep the button from its previous hound.
    if (GameObject* b = btnViewForm.Get()) {
        b->SetActive(false);
    }
    if (!runner) {
        return;
    }
    box = runner->barrier;
    const std::shared_ptr<RunnerData>& hound = runner->runnerData;
    if (Text* t = barrierNo.Get()) {
        t->SetText("<b>" + std::to_string(box) + "</b>");
        if (hound) {
            // The number in the inverse of the blanket colour, as on the hound.
            const HoundColor& c = hound->color2;
            // Weighted brightness, with green counting most: a pure green blanket gives 0.587 and
            // gets dark digits, a pure red one 0.299 and gets white.
            const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            t->color = luma > 0.55f ? Color(0.08f, 0.1f, 0.14f, 1.0f) : Color::White();
        }
    }
    if (!hound) {
        return;
    }
    if (UIImage* b = blanket.Get()) {
        b->color = Color(hound->color2.r, hound->color2.g, hound->color2.b, 1.0f);
    }
    SetText(dogName, "<b>" + RichText::Escape(hound->name) + "</b>");
    SetText(ownerName, RichText::Escape(hound->owner.empty() ? "Marrowind" : hound->owner));
    SetText(weight, RaceUtils::FloatText(hound->weight) + "kg");
    // This one text decides for the whole block: a template without it skips the race walk and
    // leaves the profile button hidden.
    if (extendedStats1.Get()) {
        if (!hound->owner.empty()) {
            // A player's hound: its form is the server's, behind the profile.
            SetText(extendedStats1, "");
            SetText(extendedStats2, "");
            if (GameObject* b = btnViewForm.Get()) {
                b->SetActive(true);
            }
        } else {
            const Form form = CalculateExtendedStats(hound);
            SetText(extendedStats1, form.stats1);
            SetText(extendedStats2, form.stats2);
        }
    }
}

void DogSelectItem::ClickHound() {
    const RunnerData* hound = runner ? runner->runnerData.get() : nullptr;
    if (hound && hound->ownerID > 0) {
        GameManager::Nav().Open("RunnerDetailShort", ScreenArgs::Hound(hound->id, hound->ownerID));
    } else if (hound) {
        // Toggle does nothing in this class, so the tap has an effect only in a row type that
        // overrides it.
        Toggle();
    }
}

void DogSelectItem::ShowOdds(std::string_view betType) {
    if (runner) {
        SetText(odds, BettingPanelRules::OddsText(betType, *runner));
    }
}

DogSelectItem::Form DogSelectItem::CalculateExtendedStats(
    const std::shared_ptr<RunnerData>& hound) const {
    const BettingPanel* panel = BettingPanel::current;
    const GameManager* gm = GameManager::instance;
    if (!panel || !panel->raceData || !gm || !gm->currentRace) {
        // With id 0 the walk never starts, so the row shows a form of zeros instead of stale text.
        return CalculateExtendedStats(hound, RaceData(), 0);
    }
    return CalculateExtendedStats(hound, *panel->raceData, gm->currentRace->raceID);
}

DogSelectItem::Form DogSelectItem::CalculateExtendedStats(const std::shared_ptr<RunnerData>& hound,
                                                          const RaceData& reference,
                                                          int64_t currentRaceID) {
    Record distance, dry, wet;
    std::array<int32_t, 5> lastFive{};
    size_t filled = 0;
    // Newest race first. The first id not in the cache ends the walk, so older races behind a gap
    // are not counted.
    for (int64_t id = currentRaceID - 1; id > 0; --id) {
        const std::shared_ptr<RaceData> race = RaceData::GetCached(id);
        if (!race) {
            break;
        }
        const int32_t position = race->GetRunnerPositionInRace(hound);
        // The hound has no place in this race; skipping it also keeps Record::Add's index in
        // range.
        if (position < 1) {
            continue;
        }
        // Both ends are included: for a 500 m reference, races from 450 to 550 m count.
        if (std::abs(race->raceLength - reference.raceLength) <= 50) {
            distance.Add(position);
        }
        (race->trackCondition == 1 ? wet : dry).Add(position);
        if (filled < lastFive.size()) {
            // Filled from the back, so the latest run stands last and unused places stay 0 in
            // front: walking back over 2, 1, 4 gives 0, 0, 4, 1, 2.
            lastFive[lastFive.size() - 1 - filled++] = position;
        }
    }
    Form form;
    form.stats1 =
        "Last 5: " + Utils::ConcatInts(lastFive, "", false) + "\nDist: " + distance.Text();
    form.stats2 = "Dry: " + dry.Text() + "\nWet: " + wet.Text();
    return form;
}

}  // namespace mw
