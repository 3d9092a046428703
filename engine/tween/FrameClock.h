#pragma once

#include <cstdint>

namespace mw {

// The fixed 60-per-second clock every frame runs on. Simulated runs Tick once per frame;
// a window feeds real time and runs as many frames as have come due.
class FrameClock {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
    // A long stall (debugger, background) is not caught up frame by frame.
    static constexpr int kMaxCatchUpFrames = 5;

    // One frame passed.
    void Tick() { ++frame_; }
    // Adds real seconds; returns how many frames are due now (at most kMaxCatchUpFrames; the
    // rest of a stall is dropped).
    int Accumulate(double realSeconds);

    uint64_t Frame() const { return frame_; }
    // Seconds of frame time since the start: frames / 60, without drift.
    double Time() const { return static_cast<double>(frame_) / kFramesPerSecond; }
    float DeltaTime() const { return kFrameSeconds; }

private:
    uint64_t frame_ = 0;
    double backlog_ = 0.0;
};

}  // namespace mw
