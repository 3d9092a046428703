#include "race_view/RaceScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"

namespace mw {

RaceScene* RaceScene::instance = nullptr;

void RaceScene::Awake() {
    instance = this;
}

void RaceScene::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void RaceScene::HideRaceElements(GameObject* keepActive) {
    GameObject& self = Owner();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        self.Child(i)->SetActive(false);
    }
    Scene& scene = self.GetScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        GameObject* root = scene.Root(i);
        if (!root->GetComponent<Camera>()) {
            root->SetActive(false);
        }
    }
    if (keepActive) {
        keepActive->SetActive(true);
        if (GameObject* parent = keepActive->Parent()) {
            parent->SetActive(true);
        }
    }
}

void RaceScene::SetTransitionEnabled(bool enabled) {
    if (GameObject* t = screenTransition.Get()) {
        t->SetActive(enabled);
    }
}

bool RaceScene::TransitionEnabled() const {
    const GameObject* t = screenTransition.Get();
    return t && t->ActiveSelf();
}

void RaceScene::ShineCoin() {
    UIImage* shine = coinShine.Get();
    if (!shine) {
        return;
    }
    shine->Owner().SetActive(true);
    shine->color = Color::White();
    WeakRef<UIImage> ref = shine;
    GetEngine().Tweens().Start(
        shine->Owner().Id(), "CoinShine", 0.0f, 1.0f, 1.5f, Easing::Linear,
        [ref](float progress) {
            if (UIImage* s = ref.Get()) {
                s->color = Color::White().WithAlpha(1.0f - progress);
            }
        },
        [ref] {
            if (UIImage* s = ref.Get()) {
                s->Owner().SetActive(false);
            }
        });
}

}  // namespace mw
