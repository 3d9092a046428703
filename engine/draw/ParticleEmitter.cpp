/*
 * Runs a fixed pool of particles in which the first alive_ slots are the living ones. Each update
 * ages and moves them, removes the expired, then emits new ones according to the rate. Drawing
 * reads the same slots and blends size and colour by age.
 */
#include "engine/draw/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

// The pool has at least one slot, and a zero seed becomes 1 because xorshift never leaves zero.
ParticleEmitter::ParticleEmitter(int maxParticles, uint32_t seed)
    : particles_(static_cast<size_t>(std::max(1, maxParticles))), rng_(seed ? seed : 1) {}

float ParticleEmitter::Random01() {
    // xorshift32: cheap and repeatable.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Emit(int count) {
    Vec2 origin = GetTransform().Position();
    // When the pool is full the remaining particles are dropped, not queued.
    for (int i = 0; i < count && alive_ < particles_.size(); ++i) {
        Particle& p = particles_[alive_++];
        p.position =
            origin + Vec2{(Random01() - 0.5f) * emitBox.x, (Random01() - 0.5f) * emitBox.y};
        // With direction -90 and spread 10 the angle falls between -100 and -80 degrees.
        float angle = (direction + (Random01() * 2.0f - 1.0f) * spread) * 3.14159265f / 180.0f;
        float speed = minSpeed + (maxSpeed - minSpeed) * Random01();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0.0f;
    }
}

void ParticleEmitter::Simulate(float dt) {
    for (size_t i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= lifetime) {
            // The index stays put, so the particle moved into this slot is still simulated in this
            // step.
            p = particles_[--alive_];  // swap-remove; order does not matter
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing && rate > 0 && intensity > 0) {
        // The fraction carries over between steps: a rate of 20 at 1/60 s adds a third of a
        // particle per frame, so one appears about every third frame. Emitting after the loop
        // keeps new particles from ageing in their first step.
        carry_ += rate * intensity * dt;
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleEmitter::Update() {
    Simulate(GetEngine().GetTime().deltaTime);
}

void ParticleEmitter::DrawWorld(DrawContext& ctx) {
    float ppu = ctx.PixelsPerUnit();
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    for (size_t i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        float t = lifetime > 0 ? p.age / lifetime : 1.0f;
        float size = (startSize + (endSize - startSize) * t) * ppu;
        Color c{startColor.r + (endColor.r - startColor.r) * t,
                startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t,
                startColor.a + (endColor.a - startColor.a) * t};
        Vec2 s = ctx.WorldToScreen(p.position);
        if (stretch > 0.0f) {
            // Screen y points down, so the vertical velocity is flipped to match.
            Vec2 v{p.velocity.x * ppu, -p.velocity.y * ppu};
            float len = v.Length();
            if (len > 0.0f) {
                // The streak trails behind the particle, with its head at s. With stretch 1, size
                // 4 and a speed of 400 pixels per second, it is max(4, 8) = 8 pixels long and 4
                // wide. A motionless particle has no direction and falls through to the square.
                Vec2 along = v * (stretch / len * std::max(size, len * 0.02f));
                Vec2 across = Vec2{-v.y, v.x} * (size * 0.5f / len);
                Vec2 corners[4] = {s - along - across, s - along + across, s + across, s - across};
                ctx.batch.DrawQuad(tex, corners, uv, c);
                continue;
            }
        }
        ctx.batch.DrawQuad(tex, Rect{s.x - size * 0.5f, s.y - size * 0.5f, size, size}, uv, c);
    }
}

}  // namespace mw
