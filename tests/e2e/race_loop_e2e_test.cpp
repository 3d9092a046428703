#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "race/RaceData.h"
#include "race_view/RaceScene.h"
#include "tests/e2e/race_fixture.h"

namespace mw {
namespace {

class RaceLoopEndToEnd : public e2e::RaceFixture {};

// Three consecutive races of the programme, each set up, counted down, given its seed, run
// and followed by the next, with screenshots of a countdown, a race under way and a finish.
TEST_F(RaceLoopEndToEnd, ThreeConsecutiveRacesRunFromTheProgramme) {
    SignInAndLoadRace();
    RaceScene& scene = *RaceScene::instance;
    std::map<int64_t, int64_t> startedAt;  // race id -> server second its hounds left the boxes
    ASSERT_TRUE(RunUntil(5, [&] { return scene.race != nullptr; }));
    const int64_t first = scene.race->raceID;

    bool shotCountdown = false, shotRunning = false, shotFinish = false;
    ASSERT_TRUE(RunUntil(200, [&] {
        if (!scene.race) {
            return false;
        }
        const int64_t id = scene.race->raceID;
        if (scene.tracking && !startedAt.count(id)) {
            startedAt[id] = Utils::GetSyncTime();
        }
        if (!shotCountdown && id == first + 1 && scene.countdownTween.IsRunning() &&
            scene.timeToRace > 0 && Text("CountdownText") == "Jump in 7 seconds") {
            Shoot("race_countdown");
            shotCountdown = true;
        }
        if (!shotRunning && id == first + 1 && scene.tracking && LeaderX() > scene.camWidth) {
            Shoot("race_running");
            shotRunning = true;
        }
        if (!shotFinish && id == first + 1 && scene.runnersOverLine >= 3) {
            Shoot("race_finish");
            shotFinish = true;
        }
        return FinishedRaces().size() >= 3;
    })) << log_;
    const std::vector<int64_t> finished = FinishedRaces();

    EXPECT_EQ(finished, (std::vector<int64_t>{first, first + 1, first + 2}));
    // Each race left the boxes at its start time from the server's clock (the device's is a
    // day off), within the second the frames fall in.
    for (int64_t id : finished) {
        auto r = RaceData::GetCached(id);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->winProcessed) << id;
        ASSERT_TRUE(startedAt.count(id)) << id;
        EXPECT_NEAR(static_cast<double>(startedAt[id]), static_cast<double>(r->raceTime), 1.0)
            << id;
    }
    EXPECT_TRUE(shotCountdown);
    EXPECT_TRUE(shotRunning);
    EXPECT_TRUE(shotFinish);
    EXPECT_EQ(log_.find("No Upcoming Races"), std::string::npos);
}

}  // namespace
}  // namespace mw
