/*
 * Gives hound tests an engine they step by hand, a clock counted in frames, and helpers that build
 * a race entry and a hound standing at its box. Time moves only through Step, so a test that steps
 * the engine directly leaves Now behind.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "race_view/TrackDog.h"

namespace mw::test {

// Hounds on a headless engine stepped at 60 frames a second; the start signal is at time 0,
// the moment before the first step.
class TrackDogFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int frames = 0;

    // Worked out from the frame count, so it does not gather rounding errors as a running sum
    // would.
    float Now() const { return static_cast<float>(frames) * kFrame; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->Step(kFrame);
            ++frames;
        }
    }
    void StepTo(float seconds) {
        // The half frame makes this stop at the nearest frame despite float rounding: StepTo(1.0f)
        // ends on frame 60. A time already passed does nothing.
        while (Now() + kFrame * 0.5f < seconds) {
            Step();
        }
    }

    static std::shared_ptr<RunnerRaceData> Entry(float jump, float time, int32_t scen) {
        auto entry = std::make_shared<RunnerRaceData>(std::make_shared<RunnerData>());
        entry->jump = jump;
        entry->time = time;
        entry->scen = scen;
        return entry;
    }

    TrackDog* Dog(int32_t box, std::shared_ptr<RunnerRaceData> entry, int32_t metres) {
        TrackDog* dog = TrackDog::Build(*engine, nullptr, "Dog" + std::to_string(box));
        dog->GetTransform().SetLocalPosition({368.0f - 25.0f * static_cast<float>(box - 1),
                                              920.0f - 88.0f * static_cast<float>(box - 1)});
        dog->Setup(box, std::move(entry), metres);
        return dog;
    }

    static float X(const TrackDog* dog) { return dog->GetTransform().LocalPosition().x; }
};

}  // namespace mw::test
