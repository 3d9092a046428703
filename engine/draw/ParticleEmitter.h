#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/draw/WorldRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace mw {

// A simple world-space particle emitter: particles spawn in a box around the object, fly
// with a random speed in a cone around a direction, fall with gravity and fade from
// startColor to endColor over their life. Storage is fixed at maxParticles (no per-frame
// allocation). Emission is seeded, so runs repeat.
class ParticleEmitter : public WorldRenderer {
public:
    std::shared_ptr<const Sprite> sprite;  // null: plain squares
    float rate = 20.0f;                    // particles per second at intensity 1
    float intensity = 1.0f;                // multiplies rate (rain strength)
    float lifetime = 2.0f;
    Vec2 emitBox{1.0f, 0.0f};  // world size of the spawn area, centred on the object
    float direction = -90.0f;  // degrees, 0 = +x, 90 = up
    float spread = 10.0f;      // degrees either side of the direction
    float minSpeed = 2.0f, maxSpeed = 4.0f;
    Vec2 gravity{0.0f, 0.0f};
    float startSize = 0.1f, endSize = 0.1f;  // world units
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    bool playing = true;
    // Stretches each particle along its velocity (rain streaks); 0 keeps squares.
    float stretch = 0.0f;

    explicit ParticleEmitter(int maxParticles = 256, uint32_t seed = 1);

    // Spawns count particles at once (up to the free capacity).
    void Emit(int count);
    int AliveCount() const { return static_cast<int>(alive_); }
    void Clear() { alive_ = 0; }
    // Moves the simulation on by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    void DrawWorld(DrawContext& ctx) override;

protected:
    void Update() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
    };
    float Random01();

    std::vector<Particle> particles_;
    size_t alive_ = 0;
    float carry_ = 0.0f;
    uint32_t rng_;
};

}  // namespace mw
