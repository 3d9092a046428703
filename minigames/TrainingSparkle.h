#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw/Graphic.h"

namespace mw {

// The burst of little stars a hit sends off the marker: they fly out from a point of the
// rectangle, spin and fade. Seeded, so runs repeat.
class TrainingSparkle : public Graphic {
public:
    int burst = 18;
    float lifetime = 0.7f;

    explicit TrainingSparkle(uint32_t seed = 11);

    // A new burst from `at`, an offset in canvas units from the rectangle's centre.
    void Play(Vec2 at);
    // Clears every star.
    void Stop();
    int AliveCount() const { return static_cast<int>(stars_.size()); }
    // Moves the stars on by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    void DrawGraphic(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }

protected:
    void Update() override;

private:
    struct Star {
        Vec2 position;  // canvas units from the centre
        Vec2 velocity;  // canvas units per second
        float angle = 0.0f;
        float spin = 0.0f;
        float size = 12.0f;
        float age = 0.0f;
    };
    float Random01();

    std::vector<Star> stars_;
    uint32_t rng_;
};

}  // namespace mw
