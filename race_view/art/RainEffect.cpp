/*
 * Simulates and draws screen-wide rain with a matching sound loop. The constructor scatters the
 * full set of drops once, and the intensity decides how many of them, counted from the start of
 * the list, Simulate moves and DrawWorld paints. SetIntensity and SetMuted both go through
 * RefreshSound, which alone starts the loop or adjusts its volume.
 */
#include "race_view/art/RainEffect.h"

#include <algorithm>
#include <cmath>

#include "core/art/TrackGeometry.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteBatch.h"
#include "engine/services/SoundSynth.h"

namespace mw {

namespace {
constexpr float kSlant = 0.22f;  // sideways drift per unit of fall
}

RainEffect::RainEffect() {
    drops_.resize(kMaxDrops);
    for (Drop& d : drops_) {
        // Drops start up to a tenth of the view beyond either side, so the slant does not leave a
        // bare edge.
        d.x = Random01() * 1.2f - 0.1f;
        d.y = Random01();
        d.speed = 1.1f + Random01() * 0.6f;
        d.length = 0.035f + Random01() * 0.03f;
    }
    raycastTarget = false;
}

void RainEffect::Awake() {
    // Order 0 counts as not set, so an order chosen before Awake is kept.
    if (SortingOrder() == 0) {
        SetSortingOrder(TrackGeometry::kRainOrder);
    }
}

RainEffect::~RainEffect() {
    if (audio && source_ != AudioSystem::kNoSource) {
        audio->Stop(source_);
    }
}

float RainEffect::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void RainEffect::SetIntensity(float intensity) {
    intensity_ = std::clamp(intensity, 0.0f, 1.0f);
    RefreshSound();
}

void RainEffect::SetMuted(bool muted) {
    muted_ = muted;
    RefreshSound();
}

int RainEffect::DropCount() const {
    // At intensity 0.4 this gives 0.4 * 700 = 280 drops.
    return static_cast<int>(std::lround(intensity_ * kMaxDrops));
}

float RainEffect::SoundVolume() const {
    return muted_ ? 0.0f : intensity_ * 0.6f;
}

void RainEffect::RefreshSound() {
    if (!audio) {
        return;
    }
    const float volume = SoundVolume();
    // A silent loop is stopped rather than left running at volume 0, and the id is cleared so that
    // the next audible volume starts a new one.
    if (volume <= 0.0f) {
        if (source_ != AudioSystem::kNoSource) {
            audio->Stop(source_);
            source_ = AudioSystem::kNoSource;
        }
        return;
    }
    if (source_ == AudioSystem::kNoSource) {
        // Crowd noise played fast is a fine hiss of rain.
        source_ = audio->PlayLoop(SoundSynth::Crowd(3.0f, 17), volume, 2.5f);
    } else {
        audio->SetVolume(source_, volume);
    }
}

void RainEffect::Simulate(float dt) {
    const int n = DropCount();
    for (int i = 0; i < n; ++i) {
        Drop& d = drops_[static_cast<size_t>(i)];
        d.y += d.speed * dt;
        d.x -= d.speed * dt * kSlant;
        if (d.y > 1.05f) {
            // Subtracting 1.1 instead of resetting keeps the overshoot: a drop at 1.06 returns at
            // -0.04, just above the view. The new random x stops the drops from repeating the same
            // tracks.
            d.y -= 1.1f;
            d.x = Random01() * 1.2f - 0.05f;
        }
    }
}

void RainEffect::Update() {
    Simulate(GetEngine().GetTime().deltaTime);
}

void RainEffect::OnDisable() {
    if (audio && source_ != AudioSystem::kNoSource) {
        audio->Stop(source_);
        // Without this, a later RefreshSound would set the volume of a stopped source instead of
        // starting the loop again.
        source_ = AudioSystem::kNoSource;
    }
}

void RainEffect::DrawWorld(DrawContext& ctx) {
    const int n = DropCount();
    if (n == 0) {
        return;
    }
    const float w = static_cast<float>(ctx.screenWidth), h = static_cast<float>(ctx.screenHeight);
    // The veil is drawn first so that the streaks lie on top of it.
    ctx.batch.DrawQuad(nullptr, Rect{0, 0, w, h}, Rect{0, 0, 1, 1},
                       Color(0.35f, 0.42f, 0.5f, 0.22f * intensity_));
    const float thick = std::max(1.0f, h / 500.0f);
    const Color streak(0.92f, 0.96f, 1.0f, 0.55f);
    for (int i = 0; i < n; ++i) {
        const Drop& d = drops_[static_cast<size_t>(i)];
        Vec2 head{d.x * w, d.y * h};
        // The view's y runs down and drops drift left, so the tail lies above the head and to its
        // right.
        Vec2 tail{head.x + d.length * kSlant * h, head.y - d.length * h};
        Vec2 across{thick * 0.5f, 0};
        Vec2 corners[4] = {tail - across, tail + across, head + across, head - across};
        ctx.batch.DrawQuad(nullptr, corners, Rect{0, 0, 1, 1}, streak);
    }
}

}  // namespace mw
