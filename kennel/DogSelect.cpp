#include "kennel/DogSelect.h"

#include <string>

#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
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

void DogSelect::Populate() {
    if (!runner) {
        return;
    }
    const RunnerData& r = *runner;
    SetText(runnerName, r.grade > 0 ? r.name + " " + r.GetGradeIcon() : r.name);
    if (UIImage* b = blanket.Get()) {
        b->color = ToColor(r.color2);
    }
    if (Text* n = blanketNumber.Get()) {
        n->SetText(std::to_string(blanketNo));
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

}  // namespace mw
