/*
 * Shows a success or failure pop-up that grows in by a tween. Init picks the part from whether the
 * success text is empty, sets its text and starts the tween; Close stops it and hides the object.
 * Awake must have run before current and go can be used.
 */
#include "betting/PassFail.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/tween/TweenManager.h"
#include "ui/ShowRef.h"

namespace mw {

PassFail* PassFail::current = nullptr;
GameObject* PassFail::go = nullptr;

namespace {

void Scale(const WeakRef<GameObject>& ref, float s) {
    if (GameObject* o = ref.Get(); o && o->GetRect()) {
        o->GetRect()->SetLocalScale({s, s});
    }
}

}  // namespace

void PassFail::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void PassFail::OnDestroy() {
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void PassFail::Init(const std::string& success, const std::string& fail) {
    Owner().SetActive(true);
    const bool passed = !success.empty();
    ShowRef(successPart, passed);
    ShowRef(failPart, !passed);
    ShowRef(spinner1, passed);
    ShowRef(spinner2, passed);
    WeakRef<GameObject> part = passed ? successPart : failPart;
    if (Text* t = passed ? successText.Get() : failText.Get()) {
        t->SetText(passed ? success : fail);
    }
    // The tween holds weak references, so a part destroyed while it runs is just skipped by Scale.
    WeakRef<GameObject> s1 = spinner1;
    WeakRef<GameObject> s2 = spinner2;
    auto step = [part, s1, s2, passed](float t) {
        // With t from 0 to 1 the part grows from 0.1 to 1.1 times its size.
        Scale(part, 0.1f + t);
        if (passed) {
            Scale(s1, 0.75f * t);
            Scale(s2, t);
        }
    };
    // Applied at once, so the part does not appear at its earlier scale before the tween's first
    // step.
    step(0.0f);
    GetEngine().Tweens().Start(Owner().Id(), "passfail", 0.0f, 1.0f, kDuration, Easing::QuadOut,
                               step);
}

void PassFail::Close() {
    GetEngine().Tweens().Stop(Owner().Id(), "passfail", true);
    Owner().SetActive(false);
}

}  // namespace mw
