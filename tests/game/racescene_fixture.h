#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Player.h"
#include "core/Utils.h"
#include "engine/services/NullAudioSystem.h"
#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"
#include "tests/game/gamemanager_fixture.h"

namespace mw::testing {

// The race scene on a scripted server, with a device clock that moves with the frames: the
// scene starts at server time kStart and every frame is 1/60 s of both engine and clock.
class RaceSceneFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'800'000'000;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        RaceData::ClearCache();
        clock_ = static_cast<double>(kStart);
        Utils::SetDeviceClock([this] { return static_cast<int64_t>(std::floor(clock_)); });
        s = std::make_unique<GameManagerScene>(nullptr, haptics, audio);
        s->player().uid = 77;
        s->player().name = "Tester";
        s->player().rank = 4;
    }
    void TearDown() override {
        s.reset();
        Utils::SetDeviceClock({});
        RaceData::ClearCache();
    }

    // Loads the race scene; its first request ("getRaces.php") answers with races.
    void LoadRace(const JSONObject& races) {
        s->http->AddReply("getRaces.php", GameManagerScene::Reply(races.dump()));
        s->LoadRace();
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            s->engine.Step(kFrame);
            clock_ += kFrame;
        }
    }
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Runs frames until done() or the time is up; true when done() held.
    template <class F>
    bool RunUntil(float seconds, F done) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    int64_t Now() const { return static_cast<int64_t>(std::floor(clock_)); }

    // One programme race in the server's form.
    static JSONObject RaceJSON(int64_t id, int64_t raceTime, int32_t detailsSeed,
                               std::string version = "1.6") {
        JSONObject j = JSONObject::object();
        j["id"] = std::to_string(id);
        j["rt"] = std::to_string(raceTime);
        j["v"] = version;
        j["g"] = "3";
        j["st"] = "2";
        j["did"] = detailsSeed;
        return j;
    }
    JSONObject Programme(std::initializer_list<JSONObject> races) const {
        JSONObject reply = JSONObject::object();
        reply["time"] = Now();
        reply["races"] = JSONObject::array();
        for (const JSONObject& r : races) {
            reply["races"].push_back(r);
        }
        return reply;
    }
    static std::string SeedReply(int32_t seed) {
        return "{\"id\":\"1\",\"rid\":\"" + std::to_string(seed) + "\",\"bb\":\"\"}";
    }

    int Requests(const std::string& script) const {
        int n = 0;
        for (const auto& r : s->http->Requests()) {
            n += r.request.url.find(script) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    RaceScene& scene() const { return *RaceScene::instance; }

    // The device's vibration, as played.
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    // Set before SetUp to hear the game (the race scene's ambience plays only with audio).
    std::shared_ptr<NullAudioSystem> audio;
    std::unique_ptr<GameManagerScene> s;

private:
    double clock_ = 0.0;
};

}  // namespace mw::testing
