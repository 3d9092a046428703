/*
 * Asks the server for a hound's family and plays it as a timed reveal. Init hides the cards and
 * hearts and sends the request; Populate gives each card its hound, shows the window and starts
 * the chain from Animate1 to Animate5. ScaleIn drives the card steps and calls the next one when
 * its tween ends. With all three hounds present the chain takes 0.5 + 0.5 + 1 + 0.5 = 2.5 seconds.
 */
#include "kennel/RunnerDNA.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "kennel/DogSelect.h"
#include "kennel/KennelRoutes.h"
#include "race/RunnerData.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

RunnerDNA* RunnerDNA::current = nullptr;
GameObject* RunnerDNA::go = nullptr;

namespace {

void Hide(GameObject* o) {
    if (o) {
        o->SetActive(false);
    }
}

GameObject* CardObject(const WeakRef<DogSelect>& card) {
    DogSelect* c = card.Get();
    return c ? &c->Owner() : nullptr;
}

}  // namespace

void RunnerDNA::Awake() {
    current = this;
    go = &Owner();
}

void RunnerDNA::OnDestroy() {
    // A newer instance may already have registered itself, so the statics are cleared only by the
    // one they point to.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

bool RunnerDNA::Showing() const {
    return Owner().ActiveSelf();
}

void RunnerDNA::Init(std::shared_ptr<RunnerData> hound) {
    KennelRoutes::Analytics("HoundDNA");
    // Cards left from an earlier family are hidden before the request; the window itself is not
    // shown until a reply with a "dogs" object arrives.
    Hide(CardObject(child));
    Hide(CardObject(sire));
    Hide(CardObject(dam));
    Hide(heartExplosion.Get());
    runner = std::move(hound);
    GameManager* gm = GameManager::instance;
    if (!gm || !runner) {
        return;
    }
    gm->RequestAPI(
        *this, "getRunnerDNA.php?id=" + std::to_string(runner->id),
        [this](const JSONObject& reply) { Populate(reply); }, {}, true, std::nullopt, false);
}

void RunnerDNA::Populate(const JSONObject& reply) {
    const JSONObject* dogs = json::Find(reply, "dogs");
    if (!dogs || !dogs->is_object()) {
        return;
    }
    auto read = [dogs](const char* key) -> std::shared_ptr<RunnerData> {
        const JSONObject* j = json::Find(*dogs, key);
        return j ? RunnerData::GetRunnerData(*j) : nullptr;
    };
    const std::pair<WeakRef<DogSelect>*, const char*> cards[] = {
        {&child, "child"}, {&sire, "sire"}, {&dam, "dam"}};
    for (const auto& [card, key] : cards) {
        if (DogSelect* c = card->Get()) {
            // A hound missing from the reply gives a null runner, which ScaleIn later takes as the
            // sign to skip that card.
            c->runner = read(key);
            c->Populate();
        }
    }
    Owner().SetActive(true);
    Animate1();
}

void RunnerDNA::ScaleIn(DogSelect* card, const char* name, void (RunnerDNA::*next)()) {
    if (!card || !card->runner) {
        // A parent the server did not send: the next step goes on without it.
        (this->*next)();
        return;
    }
    GameObject& o = card->Owner();
    // Scaled to zero before it is activated, so the card does not flash at full size before the
    // tween begins.
    o.GetRect()->SetLocalScale({0.0f, 0.0f});
    o.SetActive(true);
    WeakRef<GameObject> ref(&o);
    WeakRef<RunnerDNA> self(this);
    GetEngine().Tweens().Start(
        o.Id(), name, 0.0f, 1.0f, kCardSeconds, Easing::CubicOut,
        [ref](float s) {
            if (GameObject* c = ref.Get()) {
                c->GetRect()->SetLocalScale({s, s});
            }
        },
        [self, next] {
            if (RunnerDNA* d = self.Get()) {
                (d->*next)();
            }
        });
}

void RunnerDNA::Animate1() {
    ScaleIn(dam.Get(), "animate1", &RunnerDNA::Animate2);
}

void RunnerDNA::Animate2() {
    ScaleIn(sire.Get(), "animate2", &RunnerDNA::Animate3);
}

void RunnerDNA::Animate3() {
    if (GameObject* hearts = heartExplosion.Get()) {
        hearts->SetActive(true);
    }
    WeakRef<RunnerDNA> self(this);
    // The pause is filed under the window's id and this name; Close stops it by the same pair, so
    // the two must stay alike.
    GetEngine().Tweens().DelayedCall(Owner().Id(), "animate3", kHeartPause, [self] {
        if (RunnerDNA* d = self.Get()) {
            d->Animate4();
        }
    });
}

void RunnerDNA::Animate4() {
    ScaleIn(child.Get(), "animate4", &RunnerDNA::Animate5);
}

// The end of the chain: ScaleIn needs a step to call after the child's card, and this one has
// nothing to do.
void RunnerDNA::Animate5() {}

void RunnerDNA::GoToShop() {
    Close(false);
    KennelRoutes::CloseRunnerDetail(false);
    KennelRoutes::GoToShop();
}

void RunnerDNA::Close(bool silent) {
    if (!silent && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayClose();
    }
    GetEngine().Tweens().Stop(Owner().Id(), "animate3");
    Owner().SetActive(false);
}

}  // namespace mw
