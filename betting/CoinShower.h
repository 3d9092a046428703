#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "engine/math/Vec2.h"

namespace mw {

class GameObject;

// A burst of gold coins thrown up from the bottom of its rectangle that tumble down under
// gravity; the object hides itself when the last coin has fallen out. Interface art, so it
// shows over the darkened panels; seeded, so runs repeat.
class CoinShower : public Component {
public:
    int coinCount = 36;
    float coinSize = 56.0f;
    float gravity = 2600.0f;  // canvas units per second squared
    uint32_t seed = 11;

    // Shows the object and throws a new burst.
    void Play();
    bool Playing() const { return playing_; }

protected:
    void Update() override;

private:
    struct Coin {
        WeakRef<GameObject> object;
        Vec2 position;
        Vec2 velocity;
        float spin = 0.0f;
        float phase = 0.0f;
    };
    float Random01();
    void MakeCoins();

    std::vector<Coin> coins_;
    uint32_t rng_ = 0;
    bool playing_ = false;
};

}  // namespace mw
