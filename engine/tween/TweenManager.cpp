/*
 * Runs keyed tweens from start to end and calls their step and completion callbacks. A new tween
 * goes into byKey_ and pending_; Update moves it to active_ and advances it until Finish or a stop
 * ends it. byKey_ holds running tweens only, so ending one also drops or replaces its key. The
 * lists are different: an ended tween stays there until an Update pass tidies up, because its
 * callback may still be executing.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenState.h"

namespace mw {

TweenManager::TweenManager() {
    active_.reserve(64);
    pending_.reserve(16);
}

TweenManager::~TweenManager() {
    // Handles may outlive us: they must read as stopped, and callbacks holding a handle to
    // their own tween must not keep it alive in a cycle.
    for (auto* list : {&active_, &pending_}) {
        for (auto& s : *list) {
            s->running = false;
            Release(*s);
        }
    }
}

Tween TweenManager::Start(uint64_t owner, std::string_view name, float from, float to,
                          float duration, TweenCurve curve, FloatStep onStep, Action onComplete) {
    auto s = std::make_shared<TweenState>();
    s->owner = owner;
    s->name = std::string(name);
    s->from = {from, 0.0f};
    s->to = {to, 0.0f};
    s->value = s->from;
    // The order of the arguments matters: a negative or a NaN duration comes out as 0.
    s->duration = std::max(0.0, static_cast<double>(duration));
    s->curve = std::move(curve);
    s->onStepFloat = std::move(onStep);
    s->onComplete = std::move(onComplete);
    return Insert(std::move(s));
}

Tween TweenManager::Start(uint64_t owner, std::string_view name, Vec2 from, Vec2 to, float duration,
                          TweenCurve curve, VectorStep onStep, Action onComplete) {
    auto s = std::make_shared<TweenState>();
    s->owner = owner;
    s->name = std::string(name);
    s->isVector = true;
    s->from = from;
    s->to = to;
    s->value = from;
    s->duration = std::max(0.0, static_cast<double>(duration));
    s->curve = std::move(curve);
    s->onStepVector = std::move(onStep);
    s->onComplete = std::move(onComplete);
    return Insert(std::move(s));
}

Tween TweenManager::DelayedCall(uint64_t owner, std::string_view name, float seconds,
                                Action action) {
    return Start(owner, name, 0.0f, 1.0f, seconds, Easing::Linear, {}, std::move(action));
}

Tween TweenManager::Insert(StatePtr s) {
    auto it = byKey_.find(KeyLess::View{s->owner, s->name});
    if (it != byKey_.end()) {
        // The old state stays in its list, where Update skips and then releases it.
        it->second->running = false;  // replaced: no completion
        it->second = s;
    } else {
        byKey_.emplace(Key{s->owner, s->name}, s);
    }
    // Never straight into active_: Update holds a reference into that vector while callbacks run,
    // and growth would invalidate it.
    pending_.push_back(s);
    return Tween(std::move(s));
}

Tween TweenManager::Find(uint64_t owner, std::string_view name) const {
    return Tween(Running(owner, name));
}

bool TweenManager::IsRunning(uint64_t owner, std::string_view name) const {
    return Running(owner, name) != nullptr;
}

TweenManager::StatePtr TweenManager::Running(uint64_t owner, std::string_view name) const {
    auto it = byKey_.find(KeyLess::View{owner, name});
    // The running flag needs no check here, as a tween that ends leaves byKey_.
    return it == byKey_.end() ? nullptr : it->second;
}

TweenManager::StatePtr TweenManager::Running(const Tween& tween) const {
    const StatePtr& s = tween.state_;
    if (!s || !s->running) {
        return nullptr;
    }
    // A handle from another manager has no business here.
    auto it = byKey_.find(KeyLess::View{s->owner, s->name});
    return (it != byKey_.end() && it->second == s) ? s : nullptr;
}

bool TweenManager::Stop(uint64_t owner, std::string_view name, bool complete) {
    return StopState(Running(owner, name), complete);
}
bool TweenManager::Stop(const Tween& tween, bool complete) {
    return StopState(Running(tween), complete);
}
bool TweenManager::Advance(uint64_t owner, std::string_view name, float seconds) {
    return AdvanceState(Running(owner, name), seconds);
}
bool TweenManager::Advance(const Tween& tween, float seconds) {
    return AdvanceState(Running(tween), seconds);
}
bool TweenManager::Compress(uint64_t owner, std::string_view name, float divisor) {
    return CompressState(Running(owner, name), divisor);
}
bool TweenManager::Compress(const Tween& tween, float divisor) {
    return CompressState(Running(tween), divisor);
}
bool TweenManager::Shorten(uint64_t owner, std::string_view name, float amount) {
    return ShortenState(Running(owner, name), amount);
}
bool TweenManager::Shorten(const Tween& tween, float amount) {
    return ShortenState(Running(tween), amount);
}

bool TweenManager::StopState(const StatePtr& s, bool complete) {
    if (!s) {
        return false;
    }
    StatePtr keep = s;  // callbacks may drop every other reference
    if (!complete) {
        keep->running = false;
        Unregister(keep);
        return true;
    }
    keep->elapsed = keep->duration;
    Evaluate(*keep);
    // Ended before the last step, so a stop from inside that step finds nothing to stop.
    keep->running = false;
    keep->completed = true;
    Unregister(keep);
    CallStep(keep);
    CallComplete(keep);
    return true;
}

bool TweenManager::AdvanceState(const StatePtr& s, float seconds) {
    // Written as a negation so that NaN is refused too; 0 is accepted and still calls a step.
    if (!s || !(seconds >= 0.0f)) {
        return false;
    }
    StatePtr keep = s;
    keep->elapsed += seconds;
    const bool done = keep->Ended();
    if (done) {
        // Ended has a small tolerance, so elapsed may sit just under the duration or well past it.
        // Setting it makes the last progress exactly 1.
        keep->elapsed = keep->duration;
    }
    Evaluate(*keep);
    CallStep(keep);
    // The step may have stopped, replaced or finished this tween itself; then the completion must
    // not run from here.
    if (done && keep->running) {
        Finish(keep);
    }
    return true;
}

bool TweenManager::CompressState(const StatePtr& s, float divisor) {
    if (!s || !(divisor > 0.0f) || !std::isfinite(divisor)) {
        return false;
    }
    // With divisor 2, 0.5 s of 2 s becomes 0.25 s of 1 s: progress is 0.25 both times.
    s->elapsed /= divisor;
    s->duration /= divisor;
    return true;
}

bool TweenManager::ShortenState(const StatePtr& s, float amount) {
    // At 0.5 s of 2 s, an amount of 1 passes and gives 0.25 s of 1 s, while 1.5 is refused because
    // 0.5 < 0.5 fails.
    if (!s || !(s->elapsed < s->duration - static_cast<double>(amount))) {
        return false;
    }
    const double oldDuration = s->duration;
    const double newDuration = oldDuration - amount;
    if (s->elapsed > 0.0) {
        s->elapsed *= newDuration / oldDuration;
    }
    s->duration = newDuration;
    return true;
}

// Settles the flags and the key before the callback, so an action that starts a tween of the same
// name gets a fresh entry, not a replacement.
void TweenManager::Finish(const StatePtr& s) {
    s->running = false;
    s->completed = true;
    Unregister(s);
    CallComplete(s);
}

void TweenManager::Unregister(const StatePtr& s) {
    auto it = byKey_.find(KeyLess::View{s->owner, s->name});
    // A replacement may hold the key by now, and its entry must stay.
    if (it != byKey_.end() && it->second == s) {
        byKey_.erase(it);
    }
}

void TweenManager::CallStep(const StatePtr& s) {
    // A count, not a flag, since a callback can stop or advance another tween and so nest.
    ++callbackDepth_;
    if (s->isVector) {
        if (s->onStepVector) {
            s->onStepVector(s->value);
        }
    } else if (s->onStepFloat) {
        s->onStepFloat(s->value.x);
    }
    --callbackDepth_;
}

void TweenManager::CallComplete(const StatePtr& s) {
    if (s->onComplete) {
        ++callbackDepth_;
        s->onComplete();
        --callbackDepth_;
    }
}

// k may leave 0..1 with a back or custom curve: from 10 to 20, a k of 1.1 gives 21.
void TweenManager::Evaluate(TweenState& s) {
    float k = s.curve(s.Progress());
    s.value =
        s.isVector ? Vec2::Lerp(s.from, s.to, k) : Vec2{s.from.x + (s.to.x - s.from.x) * k, 0};
}

// Callbacks and a custom curve can capture a handle to this very tween; dropping them breaks the
// cycle. Must not be called while one of them is executing.
void TweenManager::Release(TweenState& s) {
    s.onStepFloat = nullptr;
    s.onStepVector = nullptr;
    s.onComplete = nullptr;
    s.curve = TweenCurve{};
}

void TweenManager::RemoveOwner(uint64_t owner) {
    // The empty name sorts first, so this lands on the owner's first key.
    auto it = byKey_.lower_bound(KeyLess::View{owner, std::string_view{}});
    while (it != byKey_.end() && it->first.first == owner) {
        it->second->running = false;
        it = byKey_.erase(it);
    }
}

void TweenManager::Update(float dt) {
    // callbackDepth_ catches what updating_ does not: a callback run by a Stop or Advance made
    // outside a pass.
    if (updating_ || callbackDepth_ > 0) {
        return;
    }
    updating_ = true;
    if (!(dt > 0.0f)) {
        // Negative or NaN time counts as 0, but the pass still runs, so zero-length tweens
        // complete.
        dt = 0.0f;
    }
    // Tweens started since the last pass join now; those started during this pass wait.
    for (auto& s : pending_) {
        if (s->running) {
            active_.push_back(std::move(s));
        } else {
            Release(*s);
        }
    }
    pending_.clear();

    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const StatePtr& s = active_[i];
        // An earlier callback in this pass may have ended this one.
        if (s->running) {
            AdvanceState(s, dt);
        }
    }

    // Nothing runs a callback any more, so ended tweens can let go of theirs.
    std::erase_if(active_, [](const StatePtr& s) {
        if (s->running) {
            return false;
        }
        Release(*s);
        return true;
    });
    updating_ = false;
}

}  // namespace mw
