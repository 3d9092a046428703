/*
 * Slides the knob with a tween identified by the owner's id and kSlide. A speed set before the
 * trigger times the coming slide; one set after it shortens, stretches or finishes the running
 * slide.
 */
#include "ui/SwitchKnob.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace mw {

namespace {
constexpr std::string_view kSlide = "SwitchKnob";
}  // namespace

float SwitchKnob::KnobX() const {
    const GameObject* k = knob.Get();
    return k && k->GetRect() ? k->GetRect()->AnchoredPosition().x : offX;
}

void SwitchKnob::Place(float x) {
    if (GameObject* k = knob.Get(); k && k->GetRect()) {
        k->GetRect()->SetAnchoredPosition({x, k->GetRect()->AnchoredPosition().y});
    }
}

void SwitchKnob::SetTrigger(std::string_view trigger) {
    // Any trigger other than "Normal" counts as off.
    on_ = trigger == "Normal";
    WeakRef<SwitchKnob> self(this);
    // Starts from the knob's present x, so reversing midway does not jump. At speed 2 it takes
    // 0.075 s.
    GetEngine().Tweens().Start(Owner().Id(), kSlide, KnobX(), on_ ? onX : offX, kSlideTime / speed_,
                               Easing::QuadOut, [self](float x) {
                                   if (SwitchKnob* s = self.Get()) {
                                       s->Place(x);
                                   }
                               });
}

void SwitchKnob::SetSpeed(float speed) {
    // speed_ is a divisor, so it must stay above zero.
    if (speed <= 0.0f) {
        return;
    }
    TweenManager& tweens = GetEngine().Tweens();
    if (speed >= kInstantSpeed) {
        tweens.Stop(Owner().Id(), kSlide, true);
    } else if (speed != speed_) {
        // The slide was timed for the old speed, so only the ratio applies: 2 to 4 gives 2.
        tweens.Compress(Owner().Id(), kSlide, speed / speed_);
    }
    speed_ = speed;
}

}  // namespace mw
