/*
 * Runs one training game from opening to result. Init resets the game and shows the waiting ring;
 * the first tap sets state to 1 and starts two loops that start themselves again when their tween
 * ends: SpinMarker once a lap and StartResist every half second. Later taps go to Hit or Miss.
 * Those two and the drain change passAmount and then call UpdatePassFailBar, which decides whether
 * the game is won or lost. Ending sets state to 2, which both loops check before going on, and a
 * full bar also sends the win, whose reply updates the runner.
 */
#include "minigames/TrainingMiniGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/GameManager.h"
#include "core/Navigation.h"
#include "core/RaceScreen.h"
#include "core/RequestForm.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Text.h"
#include "engine/tween/TweenManager.h"
#include "minigames/RingArc.h"
#include "minigames/TrainingSparkle.h"
#include "race/RunnerData.h"
#include "ui/ShowRef.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

TrainingMiniGame* TrainingMiniGame::current = nullptr;
GameObject* TrainingMiniGame::go = nullptr;

namespace {

constexpr float kTurn = 6.2831853f;
// The marker's circle inside the ring's picture.
constexpr float kRingInset = 0.905f;
// A semitone: each hit in a row rings one higher.
constexpr float kSemitone = 1.05946f;

void SetScale(GameObject* o, Vec2 scale) {
    if (o && o->GetRect()) {
        o->GetRect()->SetLocalScale(scale);
    }
}

}  // namespace

void TrainingMiniGame::Awake() {
    current = this;
    go = &Owner();
}

void TrainingMiniGame::OnDestroy() {
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

bool TrainingMiniGame::Showing() const {
    return Owner().ActiveSelf();
}

RaceScreen* TrainingMiniGame::Race() {
    return GameManager::Nav().Race();
}

float TrainingMiniGame::LapProgress() const {
    return ringTween.Progress();
}

// --- opening

void TrainingMiniGame::Init(std::shared_ptr<RunnerData> hound, std::string check,
                            int32_t difficulty) {
    // trainingType is not a parameter: it has to be set before this call, since the title below
    // and the later request both read it. Without a hound the title stands alone and SendWin sends
    // nothing.
    TweenManager& tweens = GetEngine().Tweens();
    tweens.Stop(ringTween);
    tweens.Stop(resistanceTween);
    state = 0;
    hitThisTime = -1;
    if (RingArc* h = hitRing.Get()) {
        h->color = Utils::HexToColor(kHitColour, 255);  // a last game may have ended on a miss
    }
    ShowRef(ringRoot, true);
    ShowRef(ring, true);
    ShowRef(hitRing, true);
    ShowRef(marker, true);
    ShowBar(true);
    ShowRef(howToInfo, true);
    ShowRef(header, true);
    ShowRef(successPrompt, false);
    ShowRef(failPrompt, false);
    if (TrainingSparkle* s = sparkle.Get()) {
        s->Stop();
    }
    runner = std::move(hound);
    hashCheck = std::move(check);
    if (Text* t = headerText.Get()) {
        t->SetText(std::string(trainingType == 1 ? "<b>ENDURANCE TRAINING</b>"
                                                 : "<b>STRENGTH TRAINING</b>") +
                   (runner ? "\n" + runner->name : std::string()));
    }

    Navigation& nav = GameManager::Nav();
    nav.SetShown("RunnerDetail", false);
    nav.SetShown("Kennels", false);
    nav.SetShown("RaceResults", false);
    nav.Close("StreetMap", true);

    // Uses the ring's size as it stands now; the layout calls this again whenever it has placed
    // the ring anew.
    RingResized();
    if (RaceScreen* race = Race()) {
        race->ShowRaceInterface(false);
        race->SetupTrainingRace(runner);
    }
    speedChangeCounter = 0;
    SetDifficulty(difficulty);
    PlaceMarker(1.0f);
    if (GameObject* r = ringRoot.Get()) {
        WeakRef<GameObject> ref(r);
        tweens.Start(r->Id(), "ringAppear", 0.1f, 1.0f, 0.5f, Easing::BackOut, [ref](float v) {
            SetScale(ref.Get(), {v, v});
        });
        SetScale(r, {0.1f, 0.1f});
    }
    Owner().SetActive(true);
}

void TrainingMiniGame::RingResized() {
    GameObject* r = ringRoot.Get();
    if (!r || !r->GetRect()) {
        return;
    }
    // A ring of 620 gives 310 * 0.905 = 280.55 as the radius of the marker's circle, and a marker
    // about 56 wide. The factor has to match the radius the ring's arcs are built with, or the
    // marker leaves the middle of the band.
    ringSize = r->GetRect()->SizeDelta().y * 0.5f * kRingInset;
    if (GameObject* m = marker.Get(); m && m->GetRect()) {
        m->GetRect()->SetSizeDelta({ringSize / 5.0f, ringSize / 5.0f});
    }
    PlaceMarker(state == 1 ? ringTween.Value() : 1.0f);
}

void TrainingMiniGame::SetDifficulty(int32_t d) {
    const float f = static_cast<float>(d);
    // Difficulty 0 gives a lap of 360 / 130 = 2.8 seconds, a window of 90 degrees and a bar that
    // starts at 35; difficulty 100 gives 360 / 290 = 1.2 seconds, 20 degrees and 25. A hit is
    // worth 17 points at 0 and 13 at 100.
    markerSpeed = 130.0f + 1.6f * f;
    resistance = 5.0f + 0.04f * f;
    successValue = 17.0f - 0.04f * f;
    successiveHitsMultiplier = 0.2f - 0.001f * f;
    passAmount = 35.0f - f / 10.0f;
    hitAreaSize = 90.0f - 0.7f * f;
    // Kept because a miss sends the area back to this size, whatever hits and empty laps have made
    // of it.
    hitAreaSizeInitial = hitAreaSize;
    successiveHits = 0;
    // x stays at one half because the fill is built at twice its visible width; y is the bar's
    // level.
    SetScale(passFailBar.Get(), {0.5f, passAmount / 100.0f});
    UpdateHitArea();
}

void TrainingMiniGame::UpdateHitArea() {
    // Only the last quarter of a lap can count, however wide the area grows: the arc shows
    // the window a tap is judged by, from 12 o'clock to where the lap ends at most.
    const float shown = std::clamp(hitAreaSize, 0.0f, 90.0f);
    if (RingArc* h = hitRing.Get()) {
        h->startDegrees = 0.0f;
        h->fillAmount = shown / 360.0f;
    }
    if (RingArc* r = ring.Get()) {
        r->startDegrees = shown;
        r->fillAmount = 1.0f - shown / 360.0f;
    }
}

void TrainingMiniGame::ShowBar(bool shown) {
    // The bar's track with it; the prompts take the ring's place and the bar would show
    // through them.
    if (GameObject* fill = passFailBar.Get()) {
        if (GameObject* track = fill->Parent()) {
            track->SetActive(shown);
        }
    }
}

void TrainingMiniGame::PlaceMarker(float value) {
    if (GameObject* m = marker.Get(); m && m->GetRect()) {
        // The value runs from 1 down to 0, so the angle falls and the marker goes clockwise: 1 is
        // 3 o'clock, and 0.25 is 90 degrees, 12 o'clock, where the lap's progress is 0.75.
        const float a = kTurn * value;
        m->GetRect()->SetAnchoredPosition({ringSize * std::cos(a), ringSize * std::sin(a)});
    }
}

// --- playing

void TrainingMiniGame::TapAnywhere() {
    if (state == 0) {
        ShowRef(howToInfo, false);
        ShowRef(header, false);
        if (RaceScreen* race = Race()) {
            race->StartTrainingRace();
        }
        // With -1 the first call of SpinMarker sees no empty lap; with 0 it would widen the area
        // before the game had begun.
        hitThisTime = -1;
        state = 1;
        StartRingAnimation();
        return;
    }
    if (state != 1 || hitThisTime != 0) {
        return;  // only the first tap of a lap counts
    }
    // With an area of 55 degrees the window runs from 0.75 to 0.75 + 55 / 360 = 0.903. An area
    // beyond 90 degrees puts its end past 1, so the whole last quarter counts.
    const float p = LapProgress();
    if (p >= 0.75f && p <= WindowEnd()) {
        Hit();
    } else {
        Miss();
    }
}

void TrainingMiniGame::StartRingAnimation() {
    // One lap's drain spread over its half-second ticks.
    resistanceLoss = resistance / (720.0f / markerSpeed);
    // SpinMarker goes first because it adds 0.25 to the drain. At difficulty 0 a lap has 720 / 130
    // = 5.5 ticks, so 5 points a lap make 0.9 a tick, and the first tick already takes 1.15.
    SpinMarker();
    StartResist();
}

// Settles the lap that has just ended by hitThisTime, then starts the next. The row of hits is
// counted here and not in Hit, so Hit sees the number of hits before its own.
void TrainingMiniGame::SpinMarker() {
    if (state != 1) {
        return;
    }
    if (hitThisTime == 0) {
        // A lap without a tap: the area widens and a boost goes back, the row of hits stays.
        if (speedChangeCounter > 0) {
            --speedChangeCounter;
            Boost(-kBoost);
        }
        // May pass 90 degrees: the surplus is not drawn, but a later hit shrinks the full number.
        // 85 becomes 94.35, and a hit then makes it 83.
        hitAreaSize *= 1.11f;
        UpdateHitArea();
    } else if (hitThisTime == 1) {
        ++successiveHits;
    } else {
        successiveHits = 0;
        if (RingArc* h = hitRing.Get()) {
            h->color = Utils::HexToColor(kHitColour, 255);
        }
    }
    // Adds up over the laps and is set afresh only when a game starts, so a long game gets
    // steadily harder: by the tenth lap each tick takes 2.5 more than resistance alone gives.
    resistanceLoss += 0.25f;
    WeakRef<TrainingMiniGame> self(this);
    ringTween = GetEngine().Tweens().Start(
        Owner().Id(), "marker", 1.0f, 0.0f, 360.0f / markerSpeed, Easing::Linear,
        [self](float v) {
            if (TrainingMiniGame* g = self.Get()) {
                g->PlaceMarker(v);
            }
        },
        [self] {
            if (TrainingMiniGame* g = self.Get()) {
                g->SpinMarker();
            }
        });
    hitThisTime = 0;
}

void TrainingMiniGame::Hit() {
    hitThisTime = 1;
    // Only a boost that was given is counted, so those taken back later match it: at most 4 * 20 =
    // 80 seconds stand at a time.
    if (speedChangeCounter < kMostBoosts) {
        ++speedChangeCounter;
        Boost(kBoost);
    }
    // Hits in a row before this one. At difficulty 0 the third in a row has n = 2 and adds 17 + 17
    // * 0.2 * 2 = 23.8 points, with a ding two semitones up.
    const int32_t n = successiveHits;
    passAmount += successValue;
    if (n > 0) {
        passAmount += successValue * successiveHitsMultiplier * static_cast<float>(n);
    }
    hitAreaSize *= 0.88f;
    // The winning hit leaves the ding to the success sound.
    if (passAmount < 100.0f && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayPitched(SoundEffectPlayer::kSuccessDing,
                                                std::pow(kSemitone, static_cast<float>(n)));
    }
    GameManager::Nav().PlayHaptic(Haptics::Preset::LightImpact);
    UpdateHitArea();
    PulseHitRing(0.1f);
    if (TrainingSparkle* s = sparkle.Get()) {
        GameObject* m = marker.Get();
        // The marker's position counts from the ring's centre, and the layout gives the sparkle
        // the ring's own rectangle, so the same numbers fit there.
        s->Play(m && m->GetRect() ? m->GetRect()->AnchoredPosition() : Vec2{});
    }
    UpdatePassFailBar();
}

void TrainingMiniGame::Miss() {
    // Closes the lap to further taps. SpinMarker sees the -1 when the lap ends, and only then
    // clears the row of hits and takes the miss colour off again.
    hitThisTime = -1;
    if (speedChangeCounter > 0) {
        --speedChangeCounter;
        Boost(-kBoost);
    }
    hitAreaSize = hitAreaSizeInitial;
    UpdateHitArea();
    PulseHitRing(-0.05f);
    if (RingArc* h = hitRing.Get()) {
        h->color = Utils::HexToColor(kMissColour, 255);
    }
    if (SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlayTrainingMiss();
    }
    // A miss takes a share and not a fixed amount, 40 falling to 38, so it cannot empty the bar by
    // itself; the drain does that.
    passAmount *= 0.95f;
    UpdatePassFailBar();
}

void TrainingMiniGame::Boost(float seconds) {
    if (RaceScreen* race = Race()) {
        race->BoostDogRun(seconds);
    }
}

void TrainingMiniGame::PulseHitRing(float amplitude) {
    RingArc* h = hitRing.Get();
    if (!h) {
        return;
    }
    WeakRef<GameObject> ref(&h->Owner());
    GetEngine().Tweens().Start(h->Owner().Id(), "hitRing", 0.0f, 1.0f, 0.2f, Easing::Linear,
                               [ref, amplitude](float t) {
                                   // Half a sine wave: the scale leaves 1, peaks halfway at 1.1
                                   // for a hit or 0.95 for a miss, and comes back to 1.
                                   const float s = 1.0f + amplitude * std::sin(3.14f * t);
                                   SetScale(ref.Get(), {s, s});
                               });
}

void TrainingMiniGame::StartResist() {
    if (state != 1) {
        return;
    }
    passAmount -= resistanceLoss;
    UpdatePassFailBar();
    // The drain may just have emptied the bar and ended the game; no further tick is started then.
    if (state != 1) {
        return;
    }
    WeakRef<TrainingMiniGame> self(this);
    resistanceTween = GetEngine().Tweens().Start(Owner().Id(), "resistTween", 0.0f, 1.0f, 0.5f,
                                                 Easing::Linear, {}, [self] {
                                                     if (TrainingMiniGame* g = self.Get()) {
                                                         g->StartResist();
                                                     }
                                                 });
}

void TrainingMiniGame::UpdatePassFailBar() {
    if (state != 1) {
        return;
    }
    passAmount = std::clamp(passAmount, 0.0f, 100.0f);
    if (GameObject* bar = passFailBar.Get(); bar && bar->GetRect()) {
        WeakRef<GameObject> ref(bar);
        GetEngine().Tweens().Start(bar->Id(), "passFailBar", bar->GetRect()->LocalScale().y,
                                   passAmount / 100.0f, 0.2f, Easing::QuadInOut, [ref](float v) {
                                       SetScale(ref.Get(), {0.5f, v});
                                   });
    }
    Navigation& nav = GameManager::Nav();
    if (passAmount <= 0.0f) {
        // Comes before the prompt is shown: it sets the prompts' alpha to 0, so the one activated
        // next fades in from nothing.
        StopTraining();
        ShowRef(failPrompt, true);
        // The hound's row shows that it cannot train again yet.
        nav.Refresh("Kennels");
        if (SoundEffectPlayer::current) {
            SoundEffectPlayer::current->PlayTrainingFail();
        }
        nav.PlayHaptic(Haptics::Preset::Failure);
    } else if (passAmount >= 100.0f) {
        StopTraining();
        if (Text* t = successTrainingTime.Get()) {
            // Blank until TrainingReturn fills in the waiting time, as the line could still hold
            // the last game's.
            t->SetText("");
        }
        ShowRef(successPrompt, true);
        ShakeBell();
        if (SoundEffectPlayer::current) {
            SoundEffectPlayer::current->PlayTrainingSuccess();
        }
        // The game-won pattern is the success preset on every device this build runs on.
        nav.PlayHaptic(Haptics::Preset::Success);
        SendWin();
    }
}

void TrainingMiniGame::SendWin() {
    GameManager* gm = GameManager::instance;
    if (!gm || !runner) {
        return;
    }
    gm->RequestAPI(*this,
                   "runnerTrainNew.php?check=" + RequestForm::EncodeComponent(hashCheck) +
                       "&train=" + std::to_string(trainingType) +
                       "&runner=" + std::to_string(runner->id),
                   [this](const JSONObject& reply) { TrainingReturn(reply); });
}

void TrainingMiniGame::ShakeBell() {
    GameObject* b = bell.Get();
    if (!b || !b->GetRect()) {
        return;
    }
    WeakRef<GameObject> ref(b);
    const float x0 = b->GetRect()->AnchoredPosition().x;
    GetEngine().Tweens().Start(
        b->Id(), "bellRinging", 0.0f, 1.0f, 1.0f, Easing::Linear, [ref, x0](float t) {
            if (GameObject* o = ref.Get(); o && o->GetRect()) {
                const Vec2 at = o->GetRect()->AnchoredPosition();
                // 31.415 is ten times pi, so the bell makes five full swings of 5 units to each
                // side in the second and ends where it began. Its y is read afresh and left alone.
                o->GetRect()->SetAnchoredPosition({x0 + 5.0f * std::sin(31.415f * t), at.y});
            }
        });
}

void TrainingMiniGame::StopTraining() {
    // Set before anything else, so a tap or a loop that still comes in does nothing.
    state = 2;
    if (RaceScreen* race = Race()) {
        race->FinishTraining();
    }
    TweenManager& tweens = GetEngine().Tweens();
    tweens.Stop(ringTween);
    tweens.Stop(resistanceTween);
    if (GameObject* r = ringRoot.Get()) {
        WeakRef<GameObject> ref(r);
        WeakRef<TrainingMiniGame> self(this);
        tweens.Start(
            r->Id(), "ring", 1.0f, 0.0f, 0.5f, Easing::CubicOut,
            [ref](float v) {
                SetScale(ref.Get(), {v, v});
            },
            [self] {
                if (TrainingMiniGame* g = self.Get()) {
                    ShowRef(g->ring, false);
                    ShowRef(g->hitRing, false);
                    g->ShowBar(false);
                }
            });
    }
    FadeIn(successPrompt, "success");
    FadeIn(failPrompt, "fail");
    ShowRef(marker, false);
}

void TrainingMiniGame::FadeIn(const WeakRef<CanvasGroup>& prompt, std::string_view name) {
    CanvasGroup* group = prompt.Get();
    if (!group) {
        return;
    }
    group->alpha = 0.0f;
    WeakRef<CanvasGroup> ref(group);
    GetEngine().Tweens().Start(group->Owner().Id(), name, 0.0f, 1.0f, 1.0f, Easing::Linear,
                               [ref](float a) {
                                   if (CanvasGroup* g = ref.Get()) {
                                       g->alpha = a;
                                   }
                               });
}

void TrainingMiniGame::TrainingReturn(const JSONObject& j) {
    if (!json::Has(j, "training")) {
        return;
    }
    const int32_t training = json::GetInt(j, "training");
    if (Text* t = successTrainingTime.Get()) {
        t->SetText("You may train your hound again in " + Utils::NiceTime(training));
    }
    if (runner) {
        // The reply gives a span of time; the record keeps the moment it ends, on the synced
        // clock.
        runner->trainingEnd = Utils::GetSyncTime() + training;
        if (json::Has(j, "strength")) {
            runner->strength = json::GetInt(j, "strength");
        }
        if (json::Has(j, "endurance")) {
            runner->endurance = json::GetInt(j, "endurance");
        }
    }
    // The kennel row and the detail share the hound's record: both redraw from it.
    Navigation& nav = GameManager::Nav();
    nav.Refresh("Kennels");
    nav.Refresh("RunnerDetail");
}

// --- leaving

void TrainingMiniGame::RestartTraining() {
    // Starts no new game, despite the name: the race ends its training first, then this screen
    // closes.
    if (RaceScreen* race = Race()) {
        race->CloseTraining();
    }
    Close();
}

void TrainingMiniGame::Close() {
    if (TrainingSparkle* s = sparkle.Get()) {
        s->Stop();
    }
    Owner().SetActive(false);
    Navigation& nav = GameManager::Nav();
    if (RaceScreen* race = nav.Race()) {
        // Undoes the hiding done in Init.
        race->ShowRaceInterface(true);
    }
    nav.TutorialTrigger("TrainingClose");
}

}  // namespace mw
