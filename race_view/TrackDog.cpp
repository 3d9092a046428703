/*
 * Moves one hound along the x axis in stages, each a tween: a wait in the box, the run to the line
 * along a curve, and a run-out beyond it. The end of a stage starts the next and passes on the
 * frame time it did not use, so the crossing time does not drift. `tween` holds the current stage,
 * and fast forward is applied again to each new one. Setup must come before the start methods,
 * which do nothing without a race entry. Training uses a single straight run instead.
 */
#include "race_view/TrackDog.h"

#include <algorithm>
#include <random>

#include "core/MyExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Material.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/RunScenarios.h"
#include "race_view/art/HoundSprite.h"

namespace mw {

TrackDog* TrackDog::Build(Engine& engine, GameObject* parent, std::string name) {
    GameObject* object =
        parent ? parent->CreateChild(std::move(name)) : engine.CreateObject(std::move(name));
    // The art goes on first, because the new component takes its renderer from it.
    HoundSprite* hound = HoundSprite::AddTo(*object);
    auto* dog = object->AddComponent<TrackDog>();
    dog->spriteRenderer = hound->Renderer();
    return dog;
}

void TrackDog::Awake() {
    if (!spriteRenderer) {
        spriteRenderer = Owner().GetComponent<SpriteRenderer>();
    }
}

void TrackDog::OnDestroy() {
    GetEngine().Tweens().Stop(tween);
}

void TrackDog::Setup(int32_t box, std::shared_ptr<RunnerRaceData> entry, int32_t lengthMetres) {
    barrier = box;
    runnerRaceData = std::move(entry);
    raceLength = lengthMetres;
    if (HoundSprite* hound = Hound()) {
        // Standing in the box until the run starts.
        hound->SetPose(HoundPose::Stand);
        hound->SetCycle(0.5f);
        hound->speed = 0.0f;
    }
    ColorDog();
}

void TrackDog::ColorDog() {
    SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) {
        return;
    }
    HoundLook look;
    if (HoundSprite* hound = Hound()) {
        // Starts from the present look, so whatever is not set below, including the colours when
        // there is no runner data, stays as it was.
        look = hound->Look();
    }
    if (runnerRaceData && runnerRaceData->runnerData) {
        const RunnerData& runner = *runnerRaceData->runnerData;
        look.color1 = HoundLook::ToColor(runner.color1);
        look.color2 = HoundLook::ToColor(runner.color2);
        look.color3 = HoundLook::ToColor(runner.color3);
    }
    look.number = barrier;
    // A material already on the sprite is reused and recoloured.
    if (!sprite->material) {
        sprite->material = std::make_shared<Material>();
    }
    sprite->material->SetColor("_Color1", look.color1);
    sprite->material->SetColor("_Color2", look.color2);
    sprite->material->SetColor("_Color3", look.color3);
    if (HoundSprite* hound = Hound()) {
        hound->SetLook(look);
    }
}

void TrackDog::StartJump() {
    JumpFrom(0.0f);
}

void TrackDog::StartRun() {
    RunFrom(0.0f, true);
}

void TrackDog::ContinueRun() {
    RunOutFrom(0.0f);
}

void TrackDog::StartConstantRun() {
    RunFrom(0.0f, false);
}

void TrackDog::JumpFrom(float carry) {
    if (!runnerRaceData) {
        return;
    }
    WeakRef<TrackDog> self(this);
    // The tween's value is not used: it only measures the entry's `jump` seconds while the hound
    // stands still.
    tween = GetEngine().Tweens().Start(
        Owner().Id(), JumpKey(), 0.0f, 1.0f, runnerRaceData->jump, Easing::Linear,
        [self](float) {
            if (TrackDog* dog = self.Get()) {
                dog->Step(false);
            }
        },
        [self] {
            // A hound whose sprite is being destroyed must not start another stage.
            if (TrackDog* dog = self.Get(); dog && dog->SpriteAlive()) {
                dog->RunFrom(dog->Overshoot(), true);
            }
        });
    Begin(carry);
}

void TrackDog::RunFrom(float carry, bool curved) {
    if (!runnerRaceData) {
        return;
    }
    if (HoundSprite* hound = Hound()) {
        // Where in its stride a hound leaves the box is only for looks: each client picks it.
        std::uniform_int_distribution<int> frame(0, 11);
        hound->SetPose(HoundPose::Gallop);
        hound->SetCycle(static_cast<float>(frame(MyExtensions::Rng())) / 12.0f);
        hound->speed = 1.0f;
    }
    const RunScenarios::Scenario& scenario = RunScenarios::Get(runnerRaceData->scen);
    // The curve below reads pathsArray, so it has to be filled before the tween starts.
    pathsArray = ParseBezier(scenario);
    WeakRef<TrackDog> self(this);
    TweenCurve curve = Easing::Linear;
    if (curved) {
        curve = TweenCurve([self](float p) {
            TrackDog* dog = self.Get();
            return dog ? dog->BezierEase(p) : p;
        });
    }
    TweenManager::Action done;
    // Only a curved run has a next stage. The constant run of training ends at the line without
    // calling onCrossLine.
    if (curved) {
        done = [self] {
            if (TrackDog* dog = self.Get(); dog && dog->SpriteAlive()) {
                dog->RunOutFrom(dog->Overshoot());
            }
        };
    }
    // The wait is taken off the running time: with time 30 and jump 0.5 the run lasts 29.5
    // seconds, and the hound crosses 30 seconds after the start signal.
    tween = GetEngine().Tweens().Start(
        Owner().Id(), RunnerKey(), GetTransform().LocalPosition().x, FinishX(),
        runnerRaceData->time - runnerRaceData->jump, std::move(curve),
        [self](float) {
            if (TrackDog* dog = self.Get()) {
                dog->Step(true);
            }
        },
        std::move(done));
    Begin(carry);
}

void TrackDog::RunOutFrom(float carry) {
    if (!runnerRaceData) {
        return;
    }
    if (onCrossLine) {
        onCrossLine(*this);
    }
    WeakRef<TrackDog> self(this);
    // The run-out covers 14.5% of the race length in a seventh of the race time, which is about
    // 1.015 times the average race speed, so the hound does not visibly change pace.
    tween = GetEngine().Tweens().Start(Owner().Id(), RunnerKey(), GetTransform().LocalPosition().x,
                                       RunOutX(), runnerRaceData->time / 7.0f, Easing::Linear,
                                       [self](float) {
                                           if (TrackDog* dog = self.Get()) {
                                               dog->Step(true);
                                           }
                                       });
    Begin(carry);
}

void TrackDog::Begin(float carry) {
    lastProgress_ = 0.0f;
    // FastForward returns at once while the flag is set, so it is cleared first to let the new
    // tween be compressed too. This comes before the carried time is spent, so that time counts at
    // the faster pace.
    if (fastForwarded) {
        fastForwarded = false;
        FastForward();
    }
    if (carry > 0.0f) {
        // The advance may finish this stage as well. Overshoot must then measure against the
        // carried time rather than the whole frame; -1 switches it back to the frame's length.
        budget_ = carry;
        GetEngine().Tweens().Advance(tween, carry);
        budget_ = -1.0f;
    }
}

void TrackDog::Step(bool moves) {
    if (!SpriteAlive()) {
        return;
    }
    // Progress 1 is not recorded, so at completion this still holds the value from the step
    // before, which Overshoot needs.
    if (float p = tween.Progress(); p < 1.0f) {
        lastProgress_ = p;
    }
    if (moves) {
        Transform& t = GetTransform();
        t.SetLocalPosition({tween.Value(), t.LocalPosition().y});
    }
}

// For a 2-second tween last seen at progress 0.99, 0.02 seconds were left; a frame of 0.05 then
// leaves 0.03 for the next stage. The clamp keeps the result between nothing and the whole frame.
float TrackDog::Overshoot() const {
    const float frame = budget_ >= 0.0f ? budget_ : GetEngine().GetTime().deltaTime;
    const float left = (1.0f - lastProgress_) * tween.Duration();
    return std::clamp(frame - left, 0.0f, frame);
}

void TrackDog::FastForward() {
    if (fastForwarded) {
        return;
    }
    fastForwarded = true;
    GetEngine().Tweens().Compress(tween, kFastForwardDivisor);
}

void TrackDog::ShortenTime(float value) {
    GetEngine().Tweens().Shorten(tween, value);
}

// Turns n + 1 points into n joined quadratic pieces, so a scenario of nine gives eight. Fewer than
// three points give none, and the run is then linear.
std::vector<BezierSegment> TrackDog::ParseBezier(std::span<const float> pathArray) {
    std::vector<BezierSegment> out;
    if (pathArray.size() < 3) {
        return out;
    }
    const size_t n = pathArray.size() - 1;
    out.reserve(n);
    // Sets the opening slope from the first three points. For 0, 0.1 and 0.24 the control is 0.1 -
    // 0.06 = 0.04, and the next piece mirrors it to 0.16.
    float control = pathArray[1] - (pathArray[2] - pathArray[0]) * 0.25f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            // The previous control point mirrored through the shared end: smooth joints.
            control = pathArray[i] + (pathArray[i] - control);
        }
        out.push_back({pathArray[i], control, pathArray[i + 1]});
    }
    return out;
}

float TrackDog::BezierEase(std::span<const BezierSegment> paths, float progress) {
    if (paths.empty()) {
        return progress;
    }
    const int n = static_cast<int>(paths.size());
    // Returns the last end exactly, so rounding cannot stop the hound just short of the line or
    // past it.
    if (progress == 1.0f) {
        return paths.back().end;
    }
    int i = 0;
    if (progress > 1.0f) {
        i = n - 1;
    } else if (progress >= 0.0f) {
        // Each piece covers an equal share of the time. With eight pieces, progress 0.3 gives 2.4,
        // so piece 2 is used with t = 0.4 inside it.
        i = std::min(static_cast<int>(static_cast<float>(n) * progress), n - 1);
    }
    const float fn = static_cast<float>(n);
    const float t = (progress + (-1.0f / fn) * static_cast<float>(i)) * fn;
    const BezierSegment& s = paths[static_cast<size_t>(i)];
    // The quadratic Bezier formula written relative to the start: t = 0 gives `start` and t = 1
    // gives `end`. Progress outside 0 to 1 extends the first or last piece.
    return s.start + t * ((1.0f - t) * 2.0f * (s.control - s.start) + t * (s.end - s.start));
}

float TrackDog::BezierEase(float progress) const {
    return BezierEase(pathsArray, progress);
}

// An object already marked for destruction counts as gone, although its pointers can still be
// followed.
bool TrackDog::SpriteAlive() const {
    const SpriteRenderer* sprite = spriteRenderer.Get();
    return !IsDestroyed() && sprite && !sprite->IsDestroyed() && !sprite->Owner().DestroyPending();
}

HoundSprite* TrackDog::Hound() const {
    return Owner().GetComponent<HoundSprite>();
}

}  // namespace mw
