#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Trackable.h"
#include "engine/math/Color.h"

namespace mw {

class Camera;
class Engine;
class GameObject;
class MersenneTwister;
class SpriteRenderer;

// The landscape behind the track for one race at a time: which of the three track backgrounds
// lies on the ground strip, the sky tint, two layers of scenery objects at random intervals
// and the distance signs, all drawn from the race's scenery seed so that the race looks alike
// on every device. Objects are placed as the camera reaches them, and those placements draw
// from the same generator, so their order is part of the look.
//
// The race scene owns one and calls:
//   GenerateScenery(race->scenerySeed, race->raceLength)  at race set-up (training: any seed);
//   DisplayScenery()                                       each frame after moving the camera;
//   Destroy()                                              when the scene closes its race.
// It needs the scene's camera (the sky and its tint become children of the camera object),
// the ground strip (the two background tiles go under it at x 0 and 4096, so it must move by
// 4096 as the camera passes) and the scenery container (a world object at the origin with
// scale 1: object scales near 100 come from the art). The starting barrier's back sprite, if
// given, follows the background.
class RaceBackground {
public:
    static constexpr int kFarPoolSize = 3;
    static constexpr int kNearPoolSize = 4;
    static constexpr float kOutOfSight = -2500.0f;

    RaceBackground(Engine& engine, Camera* camera, GameObject* ground, GameObject* container,
                   SpriteRenderer* barrierBack = nullptr);
    ~RaceBackground();
    RaceBackground(const RaceBackground&) = delete;
    RaceBackground& operator=(const RaceBackground&) = delete;

    // Builds the landscape for a race of raceLength metres.
    void GenerateScenery(int32_t scenerySeed, int32_t raceLength);
    // Places every pending object the camera has reached (its centre x plus the view width).
    void DisplayScenery();
    void DisplayScenery(float cameraCentreX, float viewWidth);
    // Forgets the loaded background, so the next generation loads it again.
    void Destroy();

    // The distance sign (moved from mark to mark; the scene hides it for training) and its
    // current text.
    GameObject* SignPost() const { return signPost.Get(); }
    const std::string& SignText() const { return signText_; }
    // Sky type of the last generation (0..100) and the tint it gave.
    int SkyType() const { return skyType_; }
    Color SkyTint() const;
    void SetBarrierBack(SpriteRenderer* back) { barrierBack_ = back; }

    // --- state, readable for the scene and tests
    int currentBackground = -1;  // 0, 1, 2; -1 when none is loaded
    WeakRef<GameObject> bg1, bg2;
    std::array<WeakRef<GameObject>, kFarPoolSize> scenPool1;
    std::array<WeakRef<GameObject>, kNearPoolSize> scenPool2;  // empty slots for background 2
    std::deque<float> scen1Loc, scen2Loc, signLoc;             // pending x positions, ascending
    size_t scenPool1Pointer = 0, scenPool2Pointer = 0;
    std::unique_ptr<MersenneTwister> mtScenery;
    WeakRef<GameObject> signPost;
    WeakRef<SpriteRenderer> sky;  // the tint over the day sky

private:
    void LoadBackground(int index);
    GameObject* LoadScenery(int number);
    void TransformScenery(GameObject& object, float x);
    void SetSignText(int metres);
    void FitSky();
    float ViewHeight() const;
    float ViewWidth() const;

    Engine& engine_;
    WeakRef<Camera> camera_;
    WeakRef<GameObject> ground_;
    WeakRef<GameObject> container_;
    WeakRef<SpriteRenderer> barrierBack_;
    WeakRef<SpriteRenderer> daySky_;
    std::string signText_;
    int skyType_ = 100;
};

}  // namespace mw
