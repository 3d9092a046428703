/*
 * Throws a burst of coins as interface images and moves them by hand each frame. Play shows the
 * object, makes the coins on first use, reseeds the generator and gives each coin a new throw.
 * Update then steps the coins until the last has dropped out, and hides the object. The coins are
 * kept hidden between bursts and reused.
 */
#include "betting/CoinShower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/art/UiArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/UIImage.h"

namespace mw {

float CoinShower::Random01() {
    // xorshift32: small, seeded, the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void CoinShower::MakeCoins() {
    if (!coins_.empty()) {
        return;
    }
    UiArt::Ensure(GetEngine());
    auto sprite = GetEngine().Sprites().Get(UiArt::kCash);
    for (int i = 0; i < coinCount; ++i) {
        GameObject* o = Owner().CreateUIChild("Coin" + std::to_string(i));
        o->GetRect()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {coinSize, coinSize});
        auto* image = o->AddComponent<UIImage>();
        image->sprite = sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        coins_.push_back(Coin{o, {}, {}, 0.0f, 0.0f});
    }
}

void CoinShower::Play() {
    Owner().SetActive(true);
    MakeCoins();
    // A zero state would stay zero through the shifts and xors, giving each coin the same throw.
    rng_ = seed == 0 ? 1u : seed;
    const RectTransform* rect = Owner().GetRect();
    const Vec2 size = rect ? rect->Size() : Vec2{600.0f, 400.0f};
    for (Coin& c : coins_) {
        c.position = {size.x * (0.2f + 0.6f * Random01()), -coinSize};
        const float angle = (60.0f + 60.0f * Random01()) * 3.14159265f / 180.0f;
        // A straight throw at sqrt(2gh) just reaches height h: 2600 and 400 give about 1442 units
        // per second, scaled here by 0.75 to 1.2.
        const float speed = std::sqrt(2.0f * gravity * size.y) * (0.75f + 0.45f * Random01());
        c.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        c.spin = 4.0f + 8.0f * Random01();
        c.phase = 6.28f * Random01();
        if (GameObject* o = c.object.Get()) {
            o->SetActive(true);
            o->GetRect()->SetAnchoredPosition(c.position);
        }
    }
    playing_ = true;
}

void CoinShower::Update() {
    if (!playing_) {
        return;
    }
    const float dt = GetEngine().GetTime().deltaTime;
    bool anyLeft = false;
    for (Coin& c : coins_) {
        GameObject* o = c.object.Get();
        if (!o || !o->ActiveSelf()) {
            continue;
        }
        c.velocity.y -= gravity * dt;
        c.position = c.position + c.velocity * dt;
        c.phase += c.spin * dt;
        // Coins start one size below the edge, so only a falling coin two sizes below it (-112 for
        // size 56) is finished.
        if (c.velocity.y < 0.0f && c.position.y < -2.0f * coinSize) {
            o->SetActive(false);
            continue;
        }
        anyLeft = true;
        RectTransform* r = o->GetRect();
        r->SetAnchoredPosition(c.position);
        // A coin turning over: its width follows the spin.
        r->SetLocalScale({std::max(0.15f, std::fabs(std::cos(c.phase))), 1.0f});
    }
    if (!anyLeft) {
        playing_ = false;
        Owner().SetActive(false);
    }
}

}  // namespace mw
