#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCurve.h"

namespace mw {

struct TweenState;

// Named tweens per object, advanced once a frame by Update.
//
// A tween is keyed by (owner id, name); starting one under a running key replaces the old one
// (which stops without completing). A tween started during Update first moves on the next
// Update. Callbacks may start, stop, advance or replace any tween, their own included; a
// tween stopped from a callback stops at once, and the lists are tidied only after the pass.
class TweenManager {
public:
    using FloatStep = std::function<void(float)>;
    using VectorStep = std::function<void(Vec2)>;
    using Action = std::function<void()>;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // onStep gets the new value after every advance (the last with `to`); onComplete runs once
    // when the tween reaches its end. A duration of zero or less ends on the first advance.
    Tween Start(uint64_t owner, std::string_view name, float from, float to, float duration,
                TweenCurve curve = Easing::Linear, FloatStep onStep = {}, Action onComplete = {});
    Tween Start(uint64_t owner, std::string_view name, Vec2 from, Vec2 to, float duration,
                TweenCurve curve = Easing::Linear, VectorStep onStep = {}, Action onComplete = {});
    // A linear 0..1 tween whose completion is the action.
    Tween DelayedCall(uint64_t owner, std::string_view name, float seconds, Action action);

    // The running tween under the key, or an empty handle.
    Tween Find(uint64_t owner, std::string_view name) const;
    bool IsRunning(uint64_t owner, std::string_view name) const;
    size_t RunningCount() const { return byKey_.size(); }

    // Each of these returns false, doing nothing, when the tween is not running here.
    //
    // Stop: with complete, the tween jumps to its end: a last step with `to`, then its
    // completion. Without, it just ends.
    bool Stop(uint64_t owner, std::string_view name, bool complete = false);
    bool Stop(const Tween& tween, bool complete = false);
    // Moves the tween on by seconds at once (steps, and completes if it passes the end).
    bool Advance(uint64_t owner, std::string_view name, float seconds);
    bool Advance(const Tween& tween, float seconds);
    // Elapsed time and duration both divided by divisor (> 0): same progress, ends that many
    // times sooner.
    bool Compress(uint64_t owner, std::string_view name, float divisor);
    bool Compress(const Tween& tween, float divisor);
    // Only while elapsed < duration - amount: the duration loses amount and the elapsed time is
    // scaled with it so the progress stays the same.
    bool Shorten(uint64_t owner, std::string_view name, float amount);
    bool Shorten(const Tween& tween, float amount);

    // The owner is gone: its tweens end without any callback.
    void RemoveOwner(uint64_t owner);

    // Once per frame. Calls made from inside a tween callback are ignored.
    void Update(float dt);

private:
    using Key = std::pair<uint64_t, std::string>;
    struct KeyLess {
        using is_transparent = void;
        using View = std::pair<uint64_t, std::string_view>;
        static View AsView(const Key& k) { return {k.first, k.second}; }
        static View AsView(const View& v) { return v; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return AsView(a) < AsView(b);
        }
    };
    using StatePtr = std::shared_ptr<TweenState>;

    Tween Insert(StatePtr state);
    StatePtr Running(uint64_t owner, std::string_view name) const;
    StatePtr Running(const Tween& tween) const;
    bool StopState(const StatePtr& s, bool complete);
    bool AdvanceState(const StatePtr& s, float seconds);
    bool CompressState(const StatePtr& s, float divisor);
    bool ShortenState(const StatePtr& s, float amount);
    void Finish(const StatePtr& s);
    void Unregister(const StatePtr& s);
    void CallStep(const StatePtr& s);
    void CallComplete(const StatePtr& s);
    static void Evaluate(TweenState& s);
    static void Release(TweenState& s);

    std::map<Key, StatePtr, KeyLess> byKey_;
    std::vector<StatePtr> active_;   // in start order
    std::vector<StatePtr> pending_;  // started since the last pass began
    int callbackDepth_ = 0;
    bool updating_ = false;
};

}  // namespace mw
