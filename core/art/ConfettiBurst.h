#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/draw/Graphic.h"
#include "engine/math/Color.h"

namespace mw {

// Interface-space particles over its rectangle: spinning paper pieces that burst from the top
// and flutter down (the promotion), or slow grey flakes (the demotion). Seeded, so runs repeat.
class ConfettiBurst : public Graphic {
public:
    enum class Kind { Celebrate, Sulk };

    Kind kind = Kind::Celebrate;
    // When set, every piece is this colour (a crafted piece's sparks in its glow colour).
    std::optional<Color> sparkColor;
    int burst = 90;      // pieces at Play
    float rate = 30.0f;  // pieces per second while playing
    float lifetime = 3.5f;

    explicit ConfettiBurst(uint32_t seed = 7);

    void Play();
    // Stops emitting and clears every piece.
    void Stop();
    bool IsPlaying() const { return playing_; }
    int AliveCount() const { return static_cast<int>(pieces_.size()); }
    // Moves the pieces on by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    void DrawGraphic(DrawContext& ctx) override;
    bool HitTest(Vec2) const override { return false; }

protected:
    void Update() override;

private:
    struct Piece {
        Vec2 position;  // fraction of the rectangle, y up
        Vec2 velocity;  // fractions per second
        float angle = 0.0f;
        float spin = 0.0f;
        float age = 0.0f;
        float size = 14.0f;
        Color color;
    };
    void Spawn(int count, bool fromTop);
    float Random01();

    std::vector<Piece> pieces_;
    bool playing_ = false;
    float carry_ = 0.0f;
    uint32_t rng_;
};

}  // namespace mw
