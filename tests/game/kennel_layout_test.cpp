#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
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

constexpr int64_t kNow = testing::HeadlessGame::kStart;

JSONObject Hound(int64_t id, const std::string& name, int gender, int age, int state) {
    JSONObject h = JSONObject::object();
    h["id"] = id;
    h["name"] = name;
    h["gender"] = gender;
    h["age"] = age;
    h["state"] = state;
    h["color1"] = 0x6E4B3A + static_cast<int>(id % 7) * 0x101010;
    h["color2"] = 0x2E7DD7 + static_cast<int>(id % 5) * 0x200000;
    h["color3"] = 0xE8C547;
    h["health"] = 40 + static_cast<int>(id % 5) * 12;
    h["fatigue"] = 15 + static_cast<int>(id % 4) * 25;
    h["happiness"] = 55;
    h["hungry"] = kNow - 1;
    h["playtime"] = kNow + 3600;
    h["training"] = kNow - 1;
    h["strength"] = 22;
    h["endurance"] = 18;
    h["focus"] = 48;
    h["reflexes"] = 52;
    h["recovery"] = 40;
    h["trainability"] = 61;
    h["grade"] = 4;
    h["weight"] = 31;
    h["breeder"] = 5;
    h["races"] = 14;
    h["wins"] = 3;
    h["places"] = 4;
    h["shows"] = 2;
    h["prizemoney"] = 184500;
    h["history"] = "1 4 2 7 3";
    return h;
}

std::string KennelsReply(std::vector<JSONObject> dogs, int kennels) {
    JSONObject r = JSONObject::object();
    r["kennels"] = kennels;
    r["storage"] = 5;
    r["dogs"] = JSONObject::array();
    for (auto& d : dogs) {
        r["dogs"].push_back(d);
    }
    r["items"] = JSONObject::array();
    const int items[][2] = {{2, 3}, {4, 2}, {7, 20}, {8, 11}, {5, 4}, {17, 6}, {14, 30}};
    int64_t iu = 9000;
    for (const auto& i : items) {
        JSONObject e = JSONObject::object();
        e["i"] = i[0];
        e["q"] = i[1];
        e["iu"] = ++iu;
        r["items"].push_back(e);
    }
    r["equipment"] = JSONObject::array();
    return r.dump();
}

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
        game_->Launch();
        GameManager::instance->player->uid = 77;
        GameManager::instance->player->cash = 45'000;
        game_->LoadScene(GameScenes::kRace);
        ASSERT_NE(Kennels::current, nullptr);
    }
    void TearDown() override {
        game_.reset();
        UserData::cached().clear();
    }
    void Frames(int n) { game_->Frames(n); }
    void Reply(const std::string& script, const std::string& body) {
        game_->http->AddReply(script, testing::HeadlessGame::Reply(body));
    }
    void OpenKennels(const std::string& reply) {
        Reply("getKennels.php", reply);
        Kennels::current->Init();
        Frames(60);
    }
    // The fit check every screen passes, and a picture to look at.
    void Check(const std::string& name, GameObject& root) {
        Frames(60);
        const std::vector<std::string> faults = game_->FitFaults(root);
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
    OpenKennels(
        KennelsReply({Hound(21, "Tiny Tumble", 1, 0, 0), Hound(22, "Lady Lightfoot", 2, 9, 0),
                      Hound(23, "Away Wanderer", 1, 12, 2)},
                     4));
    Check("kennels_three", Kennels::current->Owner());
    std::vector<JSONObject> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(Hound(31 + i, "Hound Number " + std::to_string(i + 1), 1 + i % 2, 3 + i, 0));
    }
    OpenKennels(KennelsReply(five, 5));
    Check("kennels_five", Kennels::current->Owner());
}

TEST_P(KennelLayout, TheMarket) {
    JSONObject reply = JSONObject::object();
    reply["market_refresh"] = kNow + 4000;
    reply["mr"] = JSONObject::array();
    const char* names[] = {"Umber Zoom", "Nettle Nip", "Violet Vault", "Umbra Uplift",
                           "Poppy Pace"};
    for (int i = 0; i < 5; ++i) {
        JSONObject o = JSONObject::object();
        o["name"] = names[i];
        o["description"] = "Calm in the middle boxes and quick to learn.";
        o["cost"] = 500 + i * 9000;
        o["breeder"] = i + 1;
        o["color1"] = 0x8B5A2B + i * 0x111111;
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
    RunnerDetail::current->Init(GameManager::instance->player->runners[0]);
    Check("detail_stats", RunnerDetail::current->Owner());
    JSONObject hidden = Hound(42, "Quiet Quill", 1, 6, 0);
    hidden["strength"] = 0;
    RunnerDetail::current->Init(RunnerData::GetRunnerData(hidden));
    Check("detail_nostats", RunnerDetail::current->Owner());
    RunnerDetail::current->Close(true);
    Kennels::current->Close(true);

    JSONObject other = Hound(43, "Stranger Danger", 1, 20, 1);
    other["strength"] = 0;
    other["owner"] = "Maxine Dogsworth";
    other["ownerID"] = 512;
    other["slot1"] = 312345678;
    other["slot3"] = 498765432;
    JSONObject ext = JSONObject::object();
    ext["wet"] = "6 4-2-0";
    ext["dry"] = "9 3-1-2";
    ext["short"] = "5 2-1-1";
    ext["medium"] = "6 3-1-0";
    ext["long"] = "4 2-1-1";
    other["extStats"] = ext;
    other["nextTreat"] = kNow - 10;
    JSONObject user = JSONObject::object();
    user["uid"] = 512;
    user["friends"] = 1;
    UserData::Create(user);
    JSONObject reply = JSONObject::object();
    reply["dog"] = other;
    Reply("getRunner.php?id=43", reply.dump());
    GameManager::instance->HandleGenericLinks("ViewRunner 43");
    Check("short_profile", RunnerDetailShort::current->Owner());
}

INSTANTIATE_TEST_SUITE_P(Shapes, KennelLayout,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{2400, 1080},
                                           Shape{1024, 768}, Shape{640, 360}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.w) + "x" +
                                    std::to_string(shape.param.h);
                         });

}  // namespace
}  // namespace mw
