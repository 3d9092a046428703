#include "betting/CashCounter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace mw {

void CashCounter::CountUp(const std::string& key, int64_t amount) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || amount == 0) {
        return;
    }
    // Tweens are floats: counting the amount (not the balance) keeps a big balance exact.
    auto added = std::make_shared<int64_t>(0);
    auto addUpTo = [added, amount](int64_t target) {
        GameManager* m = GameManager::instance;
        if (!m || !m->player) {
            return;
        }
        m->player->cash += target - *added;
        *added = target;
        m->UpdatePlayerCash(false);
    };
    Engine& engine = gm->GetEngine();
    // A count already running under this key is finished first so none of it is lost.
    engine.Tweens().Stop(gm->Owner().Id(), key, true);
    engine.Tweens().Start(
        gm->Owner().Id(), key, 0.0f, static_cast<float>(amount), kDuration, Easing::QuadIn,
        [addUpTo, amount](float v) {
            const auto step = static_cast<int64_t>(std::llround(v));
            addUpTo(amount > 0 ? std::min(step, amount) : std::max(step, amount));
        },
        [addUpTo, amount] { addUpTo(amount); });
}

}  // namespace mw
