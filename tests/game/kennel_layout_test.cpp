/*
 * Draws the kennel screens headless at several window sizes and fails where something does not
 * fit. A test queues a reply, opens a screen and hands its root object to Check, which waits,
 * collects the faults and takes a picture. The hounds and replies come from the catalogue's
 * samples, varied in number, age, gender and state, so that long names, empty yards and missing
 * stats are laid out too. A new game is launched for each test and shape; only the user cache has
 * to be cleared by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/KennelCatalogue.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailShort.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"
#include "tests/support/HeadlessGame.h"

namespace mw {
namespace {

// The game's clock begins here, so times in the replies are given relative to it.
constexpr int64_t kNow = testing::HeadlessGame::kStart;

JSONObject Hound(int64_t id, const std::string& name, int gender, int age, int state) {
    return KennelCatalogue::SampleHoundJSON(id, name, gender, age, state);
}

std::string KennelsReply(const std::vector<JSONObject>& dogs, int kennels) {
    return KennelCatalogue::SampleKennelsReply(dogs, kennels).dump();
}

// The window's width and height; both also go into the names of tests and pictures.
struct Shape {
    int w, h;
};

// Every kennel screen, drawn headless over the race screen at five window shapes, in the yard's
// states and the profiles' variants beyond the catalogue's one sample each.
class KennelLayout : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        shape_ = GetParam();
        game_ = std::make_unique<testing::HeadlessGame>(shape_.w, shape_.h);
        // Launch comes first because it provides the GameManager whose player is filled in next,
        // and loading the race scene then brings the kennel screens.
        game_->Launch();
        GameManager::instance->player->uid = 77;
        GameManager::instance->player->cash = 45'000;
        game_->LoadScene(GameScenes::kRace);
        ASSERT_NE(Kennels::current, nullptr);
    }
    void TearDown() override {
        // The game goes first, while the users it may still refer to exist. The cache is static
        // and would otherwise carry over into the next test.
        game_.reset();
        UserData::cached().clear();
    }
    void Frames(int n) { game_->Frames(n); }
    void Reply(const std::string& script, const std::string& body) {
        game_->http->AddReply(script, testing::HeadlessGame::Reply(body));
    }
    void OpenKennels(const std::string& reply) {
        Reply("getKennels.php", reply);
        // The reply has to be queued by now, since Init asks for it.
        Kennels::current->Init();
        Frames(60);
    }
    // The fit check every screen passes, and a picture to look at.
    void Check(const std::string& name, GameObject& root) {
        // Lets replies arrive and opening movements settle, so the layout is measured at rest.
        // Callers therefore need not run frames themselves.
        Frames(60);
        const std::vector<std::string> faults = game_->FitFaults(root);
        // A failure here does not stop the test, so the picture is still taken and shows the
        // fault. It is named like kennels_one_1280x720.
        EXPECT_TRUE(faults.empty()) << name << "\n" << testing::HeadlessGame::Lines(faults);
        game_->Screenshot(name + "_" + std::to_string(shape_.w) + "x" + std::to_string(shape_.h));
    }

    std::unique_ptr<testing::HeadlessGame> game_;
    Shape shape_{};
};

TEST_P(KennelLayout, KennelsWithNoneOneThreeAndFiveHounds) {
    OpenKennels(KennelsReply({}, 2));
    Check("kennels_none", Kennels::current->Owner());
    OpenKennels(KennelsReply({Hound(11, "Biscuit Bandit", 1, 4, 0)}, 2));
    Check("kennels_one", Kennels::current->Owner());
    // Three hounds in four kennels leave one empty, and the third hound's state of 2 puts another
    // kind of row beside the two ordinary ones.
    OpenKennels(
        KennelsReply({Hound(21, "Tiny Tumble", 1, 0, 0), Hound(22, "Lady Lightfoot", 2, 9, 0),
                      Hound(23, "Away Wanderer", 1, 12, 2)},
                     4));
    Check("kennels_three", Kennels::current->Owner());
    std::vector<JSONObject> five;
    for (int i = 0; i < 5; ++i) {
        // Ids 31 to 35, genders in turn 1 and 2, ages 3 to 7: a full yard with no kennel free.
        five.push_back(Hound(31 + i, "Hound Number " + std::to_string(i + 1), 1 + i % 2, 3 + i, 0));
    }
    OpenKennels(KennelsReply(five, 5));
    Check("kennels_five", Kennels::current->Owner());
}

TEST_P(KennelLayout, TheMarket) {
    JSONObject reply = JSONObject::object();
    // Far enough ahead that the market does not reload while it is being measured.
    reply["market_refresh"] = kNow + 4000;
    reply["mr"] = JSONObject::array();
    const char* names[] = {"Umber Zoom", "Nettle Nip", "Violet Vault", "Umbra Uplift",
                           "Poppy Pace"};
    for (int i = 0; i < 5; ++i) {
        JSONObject o = JSONObject::object();
        o["name"] = names[i];
        o["description"] = "Calm in the middle boxes and quick to learn.";
        // Prices run from 500 to 36,500, so the labels are tried at different widths.
        o["cost"] = 500 + i * 9000;
        o["breeder"] = i + 1;
        o["color1"] = 0x8B5A2B + i * 0x111111;
        // Only the red byte climbs, from 0x1F to 0xDF at the fifth offer, so the sum stays within
        // 24 bits.
        o["color2"] = 0x1F8A4C + i * 0x300000;
        o["color3"] = 0xDDDDDD;
        o["gender"] = 1 + i % 2;
        reply["mr"].push_back(o);
    }
    Reply("getMarket.php", reply.dump());
    Market::current->Init();
    Check("market", Market::current->Owner());
}

TEST_P(KennelLayout, TheDetailWithAndWithoutStatsAndAnotherPlayersProfile) {
    OpenKennels(KennelsReply({Hound(41, "Lady Lightfoot", 2, 9, 0)}, 2));
    // Takes the hound that the kennels reply put into the player's list, so the kennels have to be
    // opened first.
    RunnerDetail::current->Init(GameManager::instance->player->runners[0]);
    Check("detail_stats", RunnerDetail::current->Owner());
    JSONObject hidden = Hound(42, "Quiet Quill", 1, 6, 0);
    hidden["strength"] = 0;
    // This hound is not in the player's list; the screen is given it directly.
    RunnerDetail::current->Init(RunnerData::GetRunnerData(hidden));
    Check("detail_nostats", RunnerDetail::current->Owner());
    // Both screens are closed, so that the profile is drawn over the race screen alone.
    RunnerDetail::current->Close(true);
    Kennels::current->Close(true);

    JSONObject other = KennelCatalogue::SampleFriendsHound(43);
    JSONObject reply = JSONObject::object();
    reply["dog"] = other;
    Reply("getRunner.php?id=43", reply.dump());
    // The link sends the request, and the frames that Check runs give the answer time to fill the
    // profile.
    GameManager::instance->HandleGenericLinks("ViewRunner 43");
    Check("short_profile", RunnerDetailShort::current->Owner());
}

// Landscape, portrait, extra wide, nearly square and very small, so that a layout tuned to one
// shape fails on another.
INSTANTIATE_TEST_SUITE_P(Shapes, KennelLayout,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{2400, 1080},
                                           Shape{1024, 768}, Shape{640, 360}),
                         [](const auto& shape) {
                             // Names a run by its size, such as 1280x720. GoogleTest needs these
                             // names to be unique and accepts only letters, digits and
                             // underscores.
                             return std::to_string(shape.param.w) + "x" +
                                    std::to_string(shape.param.h);
                         });

}  // namespace
}  // namespace mw
