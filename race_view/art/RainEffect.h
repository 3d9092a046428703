#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw/WorldRenderer.h"
#include "engine/services/AudioSystem.h"

namespace mw {

// Rain over the whole view: slanting streaks that follow the camera, a slight grey veil, and
// a looping hiss when an audio system is given. Intensity 0 shows and plays nothing; 1 is a
// downpour (a wet race uses 0.4). The mute switch silences the hiss only (the player's
// background sound setting), the drops keep falling.
class RainEffect : public WorldRenderer {
public:
    static constexpr int kMaxDrops = 700;

    // Optional; must outlive this component.
    AudioSystem* audio = nullptr;

    RainEffect();
    ~RainEffect() override;

    void SetIntensity(float intensity);
    float Intensity() const { return intensity_; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }
    // Drops drawn at the current intensity.
    int DropCount() const;
    // The hiss's volume as set on the audio system (0 when muted or dry).
    float SoundVolume() const;
    // Moves the drops on by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    void DrawWorld(DrawContext& ctx) override;

protected:
    // Draws over the hounds (TrackGeometry::kRainOrder) unless another order was set.
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Drop {
        float x, y;  // fractions of the view, y down
        float speed, length;
    };
    float Random01();
    void RefreshSound();

    std::vector<Drop> drops_;
    float intensity_ = 0.0f;
    bool muted_ = true;
    uint32_t rng_ = 0x9E3779B9u;
    AudioSystem::SourceId source_ = AudioSystem::kNoSource;
};

}  // namespace mw
