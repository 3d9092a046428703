/*
 * Shows the time left and re-arms itself: StartCountdown stores the target and calls UpdateTime,
 * which writes the text and schedules its next call with the tween manager under the object's id
 * and TweenName. When the time is up or the object is hidden, it stops that timer and arms no
 * other.
 */
#include "ui/CountdownBase.h"

#include "base/WallClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/tween/TweenManager.h"

namespace mw {

std::string CountdownBase::TweenName() const {
    return "Countdown" + Owner().Name();
}

void CountdownBase::SetText(const std::string& text) {
    if (Text* t = textToUpdate.Get()) {
        t->SetText(text);
    }
}

void CountdownBase::ShowTextElement(bool shown) {
    if (Text* t = textToUpdate.Get()) {
        t->Owner().SetActive(shown);
    }
}

void CountdownBase::StartCountdown(int32_t time) {
    // If the text sits on this same object, it must be active before UpdateTime checks
    // ActiveInHierarchy.
    if (disableTextOnEmpty) {
        ShowTextElement(true);
    }
    timeToCountTo = time;
    UpdateTime();
}

void CountdownBase::Clear() {
    SetText("");
}

void CountdownBase::ResumeTween(float timeMissed) {
    GetEngine().Tweens().Advance(Owner().Id(), TweenName(), timeMissed);
}

void CountdownBase::UpdateTime() {
    int32_t r = timeToCountTo - static_cast<int32_t>(WallClock::ServerSeconds());
    TweenManager& tweens = GetEngine().Tweens();
    if (r <= 0 || !Owner().ActiveInHierarchy()) {
        // A timer of an earlier countdown must not run the action a second time.
        tweens.Stop(Owner().Id(), TweenName());
        SetText(countDownFinishedText);
        if (disableTextOnEmpty) {
            ShowTextElement(false);
        }
        // A countdown that stopped only because it was hidden must not run the action.
        if (r <= 0 && successCallback) {
            successCallback();
        }
        return;
    }
    Shown shown;
    if (r <= 60) {
        shown = {prefix + std::to_string(r) + "s", 1};
    } else if (r <= 3600) {
        // At r = 150 this shows 2m and waits 30 seconds; at r = 120 the rest is 0, so it waits 60
        // instead of firing at once.
        int32_t rest = r % 60;
        shown = {prefix + std::to_string(r / 60) + "m", rest == 0 ? 60 : rest};
    } else {
        shown = FormatHours(r);
    }
    SetText(shown.text);
    WeakRef<CountdownBase> self(this);
    tweens.DelayedCall(Owner().Id(), TweenName(), static_cast<float>(shown.nextUpdate), [self] {
        if (CountdownBase* c = self.Get()) {
            c->UpdateTime();
        }
    });
}

}  // namespace mw
