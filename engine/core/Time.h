#pragma once

#include <cstdint>

namespace mw {

// The engine's frame clock, readable by every component through Engine::GetTime().
// In fixed stepping deltaTime is 1/60; timeScale scales deltaTime and time only.
struct Time {
    float deltaTime = 0.0f;           // scaled seconds of the current frame
    float unscaledDeltaTime = 0.0f;   // the frame's seconds without timeScale
    double time = 0.0;                // scaled seconds since start-up, in whole frames
    double unscaledTime = 0.0;        // unscaled seconds since start-up, in whole frames
    double realtimeSinceStartup = 0;  // wall-clock seconds since the engine was made
    float timeScale = 1.0f;
    uint64_t frameCount = 0;  // frames run so far
};

}  // namespace mw
