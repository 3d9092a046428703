/*
 * Runs a small particle system in fractions of the graphic's rectangle and turns it into screen
 * quads only when drawing. Play resets the state and spawns the opening burst; each Simulate step
 * then moves the pieces, drops the finished ones and spawns the steady rain. One generator state
 * feeds every random choice, so adding, removing or reordering a Random01 call changes all the
 * pieces after it.
 */
#include "core/art/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "core/art/ArtStyle.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

namespace {

constexpr int kMaxPieces = 400;

constexpr Color kCelebrate[] = {Color::FromRGB(0xFFB000), Color::FromRGB(0x3FB950),
                                Color::FromRGB(0x4A90D9), Color::FromRGB(0xD9534F),
                                Color::FromRGB(0xBAFF82), Color::FromRGB(0xF5C542),
                                Color::FromRGB(0xE06ACB)};
constexpr Color kSulk[] = {Color::FromRGB(0x5C6567), Color::FromRGB(0x3A4E66),
                           Color::FromRGB(0x7F91A1)};

}  // namespace

// Xorshift can never leave a zero state, so seed 0 is replaced by 1.
ConfettiBurst::ConfettiBurst(uint32_t seed) : rng_(seed ? seed : 1) {
    raycastTarget = false;
}

float ConfettiBurst::Random01() {
    // xorshift32: small, seeded, the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits over 2^24 fit a float exactly, so the result is at least 0 and always below
    // 1.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ConfettiBurst::Play() {
    pieces_.clear();
    playing_ = true;
    carry_ = 0.0f;
    Spawn(burst, false);
}

void ConfettiBurst::Stop() {
    playing_ = false;
    pieces_.clear();
}

void ConfettiBurst::Spawn(int count, bool fromTop) {
    // Pieces beyond the cap are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(pieces_.size()) < kMaxPieces; ++i) {
        Piece p;
        if (kind == Kind::Celebrate) {
            // The burst pops up from the middle; the later rain falls from the top.
            p.position = fromTop ? Vec2{Random01(), 1.05f} : Vec2{0.3f + Random01() * 0.4f, 0.55f};
            // Angles are in degrees with y up: the burst leaves between 40 and 140 degrees, the
            // rain goes straight down at -90.
            const float a = (fromTop ? -90.0f : 40.0f + Random01() * 100.0f) * 3.14159265f / 180.0f;
            const float speed = fromTop ? 0.05f + Random01() * 0.08f : 0.5f + Random01() * 0.6f;
            p.velocity = {std::cos(a) * speed * 0.6f, std::sin(a) * speed};
            p.color = kCelebrate[static_cast<size_t>(Random01() * std::size(kCelebrate)) %
                                 std::size(kCelebrate)];
            p.size = 10.0f + Random01() * 10.0f;
        } else {
            p.position = {Random01(), 1.02f + Random01() * 0.1f};
            p.velocity = {(Random01() - 0.5f) * 0.02f, -0.08f - Random01() * 0.06f};
            p.color = kSulk[static_cast<size_t>(Random01() * std::size(kSulk)) % std::size(kSulk)];
            p.size = 8.0f + Random01() * 8.0f;
        }
        // The override comes after the palette pick, so the same random numbers are used with or
        // without it and the motion stays the same.
        if (sparkColor) {
            p.color = *sparkColor;
        }
        p.angle = Random01() * 360.0f;
        p.spin = (Random01() - 0.5f) * 720.0f;
        pieces_.push_back(p);
    }
}

void ConfettiBurst::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    const float gravity = kind == Kind::Celebrate ? -0.9f : -0.02f;
    const float drag = kind == Kind::Celebrate ? 1.6f : 0.2f;
    for (Piece& p : pieces_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        // The cap at 1 lets a long frame stop the sideways motion but never reverse it.
        p.velocity.x -= p.velocity.x * std::min(1.0f, drag * dt);
        // Paper falls no faster than it can flutter.
        const float fall = kind == Kind::Celebrate ? -0.18f : -0.16f;
        // Falling is negative, so max limits the speed of the fall.
        p.velocity.y = std::max(p.velocity.y, fall);
        p.position = p.position + p.velocity * dt;
        p.position.x += std::sin(p.age * 4.0f + p.spin) * 0.02f * dt;
        p.angle += p.spin * dt;
    }
    // Removing before spawning frees room under the cap, and new pieces first move on the next
    // step.
    std::erase_if(pieces_,
                  [&](const Piece& p) { return p.age > lifetime || p.position.y < -0.05f; });
    if (playing_) {
        // The fraction of a piece is carried over: at rate 30 and 60 steps a second each step adds
        // 0.5, so one piece appears every second step.
        carry_ += rate * dt;
        const int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        Spawn(n, true);
    }
}

void ConfettiBurst::Update() {
    Simulate(GetEngine().GetTime().unscaledDeltaTime);
}

void ConfettiBurst::DrawGraphic(DrawContext& ctx) {
    const Rect area = CanvasRect();
    if (area.Empty() || pieces_.empty()) {
        return;
    }
    for (const Piece& p : pieces_) {
        const Vec2 centre = ctx.CanvasToScreen(
            Vec2{area.x + p.position.x * area.w, area.y + p.position.y * area.h});
        // Pieces fade over their last 0.6 seconds: with lifetime 3.5, age 3.2 gives 0.5.
        const float fade = std::clamp((lifetime - p.age) / 0.6f, 0.0f, 1.0f);
        const float rad = p.angle * 3.14159265f / 180.0f;
        // A piece seen edge-on as it tumbles gets thinner.
        const float hw = p.size * 0.5f * ctx.canvasScale;
        const float hh = p.size * 0.3f * ctx.canvasScale *
                         (0.35f + 0.65f * std::fabs(std::sin(p.age * 6.0f + p.spin)));
        // Perpendicular half axes of the turned piece; the corners are their sums and differences
        // around the centre.
        const Vec2 ax{std::cos(rad) * hw, std::sin(rad) * hw};
        const Vec2 ay{-std::sin(rad) * hh, std::cos(rad) * hh};
        const Vec2 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay,
                                 centre - ax + ay};
        ctx.batch.DrawQuad(nullptr, corners, Rect{0, 0, 1, 1},
                           (p.color * color).WithAlpha(p.color.a * color.a * fade));
    }
}

}  // namespace mw
