/*
 * Keeps a list of short-lived stars and draws them as an offset from the centre of the graphic's
 * rectangle. Play appends a burst, Update passes the frame time to Simulate, which moves, slows
 * and ages the stars, and DrawGraphic reads the list without changing it. A star is dropped once
 * its age reaches lifetime, so the list empties by itself when no new burst comes.
 */
#include "minigames/TrainingSparkle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

namespace {

constexpr float kTurn = 6.2831853f;
constexpr size_t kMaxStars = 120;
constexpr Color kGold = Color::FromRGB(0xFFE27A);

}  // namespace

// The xorshift in Random01 would stay at zero for ever, so seed 0 becomes 1.
TrainingSparkle::TrainingSparkle(uint32_t seed) : rng_(seed ? seed : 1) {
    raycastTarget = false;
}

// The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
float TrainingSparkle::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void TrainingSparkle::Play(Vec2 at) {
    // The cap cuts a burst short: with 110 stars alive and burst 18, just 10 are added.
    for (int i = 0; i < burst && stars_.size() < kMaxStars; ++i) {
        Star s;
        s.position = at;
        // Star i gets a random angle within its own slice, 20 degrees wide at burst 18, so
        // directions stay spread out.
        const float a = (static_cast<float>(i) + Random01()) * kTurn / static_cast<float>(burst);
        const float speed = 160.0f + Random01() * 260.0f;
        s.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        s.angle = Random01() * 90.0f;
        s.spin = (Random01() - 0.5f) * 540.0f;
        s.size = 10.0f + Random01() * 14.0f;
        stars_.push_back(s);
    }
}

void TrainingSparkle::Stop() {
    stars_.clear();
}

void TrainingSparkle::Simulate(float dt) {
    if (dt <= 0.0f || stars_.empty()) {
        return;
    }
    for (Star& s : stars_) {
        s.age += dt;
        s.position = s.position + s.velocity * dt;
        // They slow as they spread.
        s.velocity = s.velocity * std::max(0.0f, 1.0f - 3.0f * dt);
        s.angle += s.spin * dt;
    }
    std::erase_if(stars_, [&](const Star& s) { return s.age >= lifetime; });
}

void TrainingSparkle::Update() {
    Simulate(GetEngine().GetTime().deltaTime);
}

void TrainingSparkle::DrawGraphic(DrawContext& ctx) {
    const Rect area = CanvasRect();
    if (area.Empty() || stars_.empty()) {
        return;
    }
    const Vec2 centre = area.Center();
    for (const Star& s : stars_) {
        const float left = 1.0f - s.age / lifetime;
        // Full opacity lasts for the first third of the lifetime, until left falls below 2/3.
        const Color tint = (kGold * color).WithAlpha(color.a * std::clamp(left * 1.5f, 0.0f, 1.0f));
        const Vec2 c = ctx.CanvasToScreen(centre + s.position);
        const float r = s.size * ctx.canvasScale * (0.6f + 0.4f * left);
        // A four-pointed star: two thin diamonds across each other.
        for (float turn : {0.0f, 90.0f}) {
            const float a = (s.angle + turn) * kTurn / 360.0f;
            const Vec2 along{std::cos(a) * r, std::sin(a) * r};
            const Vec2 across{-std::sin(a) * r * 0.22f, std::cos(a) * r * 0.22f};
            const Vec2 corners[4] = {c - along, c + across, c + along, c - across};
            ctx.batch.DrawQuad(nullptr, corners, Rect{0, 0, 1, 1}, tint);
        }
    }
}

}  // namespace mw
