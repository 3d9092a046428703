/*
 * Turns a hound's data into the words, numbers and bars that screens show, and runs two small
 * tweens for them. ShowProfile fills a set of widgets from one hound, using the text helpers and
 * Set. The functions keep no state between calls.
 */
#include "kennel/HoundTexts.h"

#include <algorithm>
#include <string>

#include "core/Utils.h"
#include "core/art/ArtStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "kennel/RunnerPortrait.h"
#include "race/RunnerData.h"

namespace mw {

std::string HoundTexts::AgeText(int32_t age) {
    if (age == 0) {
        return "Puppy";
    }
    if (age == 1) {
        return "1 Day Old";
    }
    return std::to_string(age) + " Days Old";
}

std::string HoundTexts::RecordText(const RunnerData& hound) {
    return "Races: " + std::to_string(hound.races) + "\nWins: " + std::to_string(hound.wins) +
           "\nPlaces: " + std::to_string(hound.places) + "\nShows: " + std::to_string(hound.shows);
}

// A reference whose text is unset or gone is skipped, so a screen may leave out fields it does not
// have.
void HoundTexts::Set(const WeakRef<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}

// The hound must not be null, since it is read before anything is checked; the widgets may each be
// absent.
void HoundTexts::ShowProfile(const std::shared_ptr<RunnerData>& hound, const Profile& profile) {
    Set(profile.name, "<b>" + hound->name + "</b> " + hound->GetGradeIcon());
    if (Text* name = profile.name.Get()) {
        name->minFontSize = ArtStyle::kHeadingSize * ArtStyle::kShrinkFloor;  // a long name
    }
    Set(profile.age, AgeText(hound->age));
    Set(profile.weight, hound->GetWeight());
    Set(profile.record, RecordText(*hound));
    Set(profile.prize, "Prize Money <sprite=0>" + Utils::NiceNumber(hound->prizeMoney));
    Set(profile.lastFive, "Last 5 Runs: " + hound->GetShortHistory());
    if (RunnerPortrait* picture = profile.portrait.Get()) {
        picture->Init(hound, false, true);
    }
}

// Scales the box from the given size to its full size. The box's id and the name identify the
// tween, and the weak reference covers a box destroyed before it ends.
void HoundTexts::PopIn(GameObject& box, const char* name, float from, float duration, Easing ease) {
    WeakRef<GameObject> target(&box);
    box.GetEngine().Tweens().Start(box.Id(), name, from, 1.0f, duration, ease, [target](float s) {
        if (GameObject* t = target.Get()) {
            t->GetRect()->SetLocalScale({s, s});
        }
    });
}

// The bonuses are not stored in the order shown: trainability comes last here but uses index 4,
// while reflexes and recovery use 5 and 6. The bonuses therefore need at least seven entries.
std::array<std::pair<int32_t, int32_t>, 6> HoundTexts::StatsWithBonuses(const RunnerData& r) {
    return {{{r.strength, r.bonuses[1]},
             {r.endurance, r.bonuses[2]},
             {r.focus, r.bonuses[3]},
             {r.reflexes, r.bonuses[5]},
             {r.recovery, r.bonuses[6]},
             {r.trainability, r.bonuses[4]}}};
}

void HoundTexts::TweenBar(UIImage& bar, float value) {
    const float to = std::clamp(value, 0.0f, 1.0f);
    WeakRef<UIImage> ref(&bar);
    // Starts from the bar's present fill, so a change continues from what is on screen. The target
    // also serves as the duration: a bar going to 0.6 takes 0.6, and a value of 1.7 is clamped to
    // 1 for both.
    bar.GetEngine().Tweens().Start(bar.Owner().Id(),
                                   "sliderTween" + std::to_string(bar.Owner().Id()), bar.fillAmount,
                                   to, to, Easing::QuadOut, [ref](float v) {
                                       if (UIImage* b = ref.Get()) {
                                           b->fillAmount = v;
                                       }
                                   });
}

}  // namespace mw
