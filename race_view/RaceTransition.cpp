/*
 * Takes the race scene from one race to the next under a full-screen mask. TransitionFromRace
 * fades the interface out and the mask in, and when its one-second tween ends it hands over to the
 * scene's TransitionToRace. TransitionToRace here swaps the race in and closes the panels left
 * over from the old one, and OpenTransition runs the mask back. The race to show travels in
 * scene_.transitionRace, so that must be set before TransitionFromRace is called.
 */
#include "race_view/RaceTransition.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"

namespace mw {

// Only the alpha changes, so the image keeps its own colour. Values outside 0 to 1 are clamped,
// and a missing object or image makes this a no-op.
void RaceTransition::SetMask(float value) {
    if (GameObject* t = scene_.screenTransition.Get()) {
        if (auto* mask = t->GetComponent<UIImage>()) {
            mask->color = mask->color.WithAlpha(std::clamp(value, 0.0f, 1.0f));
        }
    }
}

// Each fade starts from the group's present alpha, so one that begins halfway through another
// carries on without a jump.
void RaceTransition::FadeInterface(bool in) {
    if (in && scene_.InTraining()) {
        return;  // the training game keeps the track to itself until it closes
    }
    TweenManager& tweens = scene_.GetEngine().Tweens();
    for (const WeakRef<CanvasGroup>& ref : {scene_.interfaceOverlay, scene_.mainInterface}) {
        CanvasGroup* group = ref.Get();
        if (!group) {
            continue;
        }
        WeakRef<CanvasGroup> g = group;
        if (in) {
            // A finished fade-out leaves the group's object inactive, so it has to be switched on
            // again before its alpha can show.
            group->Owner().SetActive(true);
            tweens.Start(group->Owner().Id(), "UIFadeIn", group->alpha, 1.0f, 0.25f, Easing::Linear,
                         [g](float a) {
                             if (CanvasGroup* c = g.Get()) {
                                 c->alpha = a;
                             }
                         });
        } else {
            tweens.Start(
                group->Owner().Id(), "UIFadeOut", group->alpha, 0.0f, 0.25f, Easing::Linear,
                [g](float a) {
                    if (CanvasGroup* c = g.Get()) {
                        c->alpha = a;
                    }
                },
                [g] {
                    // The object is switched off only after the fade, or the group would vanish at
                    // once. The weak reference covers a group destroyed during that quarter
                    // second.
                    if (CanvasGroup* c = g.Get()) {
                        c->Owner().SetActive(false);
                    }
                });
        }
    }
}

void RaceTransition::TransitionFromRace() {
    const std::shared_ptr<RaceData>& next = scene_.transitionRace;
    Utils::Log("Transitioning to a race with playerRace=" +
               std::string(next && next->playerRace ? "true" : "false"));
    FadeInterface(false);
    SetTransitionEnabled(true);
    SetMask(1.0f);
    // The scene owns this transition: a living scene means a living transition.
    WeakRef<RaceScene> self = &scene_;
    scene_.GetEngine().Tweens().Start(
        scene_.TimerOwner(), "transition", 0.0f, 1.0f, 1.0f, Easing::Linear,
        [self, this](float progress) {
            if (self) {
                // The mask darkens at double speed: progress 0.25 gives alpha 0.5, and from 0.5 on
                // it is fully black. The swap at the end therefore happens behind a covered
                // screen.
                SetMask(std::min(1.0f, 2.0f * progress));
            }
        },
        [self] {
            if (RaceScene* s = self.Get()) {
                s->TransitionToRace();
            }
        });
}

void RaceTransition::TransitionToRace() {
    if (!scene_.transitionRace) {
        return;
    }
    // Both the scene and the game manager point to the new race before SetupRace runs.
    scene_.race = scene_.transitionRace;
    Utils::Log("Race being shown is " + std::to_string(scene_.race->raceID));
    if (GameManager::instance) {
        GameManager::instance->currentRace = scene_.race;
    }
    scene_.SetupRace();
    Navigation& nav = GameManager::Nav();
    // Results shown or held for the race before go without a sound.
    nav.Close("RaceResults", true);
    for (std::string_view panel : {"RaceList", "BettingPanel", "Kennels", "StreetMap"}) {
        if (nav.IsOpen(panel)) {
            nav.Close(panel, true);
        }
    }
}

void RaceTransition::OpenTransition() {
    WeakRef<RaceScene> self = &scene_;
    scene_.GetEngine().Tweens().Start(
        scene_.TimerOwner(), "transition", 0.0f, 1.0f, 1.0f, Easing::Linear,
        [self, this](float progress) {
            if (self) {
                // The reverse of the closing curve: full black up to progress 0.5, then alpha 0.5
                // at 0.75 and 0 at the end.
                SetMask(std::min(1.0f, 2.0f - 2.0f * progress));
            }
        },
        [self, this] {
            if (self) {
                SetMask(0.0f);
                SetTransitionEnabled(false);
                // The interface returns only once the mask is gone. During training FadeInterface
                // returns early and it stays hidden.
                FadeInterface(true);
            }
        });
}

void RaceTransition::SetTransitionEnabled(bool enabled) {
    if (GameObject* t = scene_.screenTransition.Get()) {
        t->SetActive(enabled);
    }
}

bool RaceTransition::TransitionEnabled() const {
    // Tells whether the mask object is active, whatever its alpha.
    const GameObject* t = scene_.screenTransition.Get();
    return t && t->ActiveSelf();
}

void RaceTransition::Replay(std::shared_ptr<RaceData> replayed) {
    if (!replayed) {
        return;
    }
    // The pause before the next programme race must not fire under the replay.
    if (scene_.getNextRaceTween.IsRunning()) {
        scene_.GetEngine().Tweens().Stop(scene_.getNextRaceTween, false);
    }
    // From here a replay takes the same path as any next race.
    scene_.transitionRace = std::move(replayed);
    scene_.timeToRace = 5.0f;
    TransitionFromRace();
}

}  // namespace mw
