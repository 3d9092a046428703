#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/KennelCatalogue.h"
#include "core/AchievementMessage.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailShort.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race_view/RaceScene.h"

namespace mw {
namespace {

constexpr int64_t kNow = 1'800'000'000;

JSONObject Hound(int64_t id, const std::string& name, int gender, int age, int state) {
    return KennelCatalogue::SampleHoundJSON(id, name, gender, age, state);
}

std::string KennelsReply(const std::vector<JSONObject>& dogs, int kennels) {
    return KennelCatalogue::SampleKennelsReply(dogs, kennels).dump();
}

struct Shape {
    int w, h;
};

// Every kennel screen, drawn headless over the race screen at five window shapes: every shown
// text fits its box and nothing but the scrolling rows leaves the screen.
class KennelLayout : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        RaceData::ClearCache();
        Utils::SetDeviceClock([this] { return static_cast<int64_t>(std::floor(clock_)); });
        shape_ = GetParam();
        std::string error;
        renderer_ = SoftwareRenderer::Create(shape_.w, shape_.h, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        engine_ = std::make_unique<Engine>();
        engine_->SetRenderer(renderer_.get());
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("mw_kennelshot_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        http_ = std::make_shared<FakeHttpClient>();
        GameServices services;
        services.http = http_;
        services.dataFolder = std::make_shared<DataFolder>(dir_);
        RegisterGameScenes(*engine_, services);
        engine_->LoadSceneNow(GameScenes::kPreload);
        Frames(3);
        GameManager::instance->player->uid = 77;
        GameManager::instance->player->cash = 45'000;
        HttpResponse r;
        r.status = 200;
        r.body = "{\"time\":" + std::to_string(kNow) + ",\"races\":[{\"id\":\"5000\",\"rt\":\"" +
                 std::to_string(kNow + 3600) +
                 "\",\"v\":\"1.6\",\"g\":\"3\",\"st\":\"2\",\"did\":4242}]}";
        http_->AddReply("getRaces.php", r);
        r.body = "{}";
        http_->SetDefaultReply(r);
        engine_->LoadSceneNow(GameScenes::kRace);
        Frames(3);
        ASSERT_NE(Kennels::current, nullptr);
    }
    void TearDown() override {
        engine_.reset();
        GameMessage::ClearQueue();
        RaceData::ClearCache();
        UserData::cached().clear();
        Utils::SetDeviceClock({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(1.0f / 60.0f);
            clock_ += 1.0 / 60.0;
        }
    }
    void Reply(const std::string& script, const std::string& body) {
        HttpResponse r;
        r.status = 200;
        r.body = body;
        http_->AddReply(script, r);
    }
    void OpenKennels(const std::string& reply) {
        Reply("getKennels.php", reply);
        Kennels::current->Init();
        Frames(60);
    }
    void Check(const std::string& name, GameObject& root) {
        Frames(60);
        const Rect screen = engine_->Find("KennelScreens")->GetRect()->CanvasRect();
        std::function<void(GameObject&, bool)> visit = [&](GameObject& o, bool scrolls) {
            if (!o.ActiveInHierarchy() || o.DestroyPending()) {
                return;
            }
            if (Text* t = o.GetComponent<Text>(); t && !t->GetText().empty()) {
                const Vec2 content = t->ContentSize();
                const Vec2 box = o.GetRect()->Size();
                EXPECT_LE(content.x, box.x + 1.0f)
                    << name << " " << o.Path() << " " << t->GetText();
                EXPECT_LE(content.y, box.y + 1.0f)
                    << name << " " << o.Path() << " " << t->GetText();
            }
            scrolls =
                scrolls || o.Name() == "List" || o.Name() == "Sections" || o.Name() == "DragLayer";
            if (o.GetRect() && !scrolls && o.Name() != "Background") {
                const Rect r = o.GetRect()->CanvasRect();
                EXPECT_GE(r.x + 0.5f, screen.x) << name << " " << o.Path();
                EXPECT_LE(r.x + r.w, screen.x + screen.w + 0.5f) << name << " " << o.Path();
                EXPECT_GE(r.y + 0.5f, screen.y) << name << " " << o.Path();
                EXPECT_LE(r.y + r.h, screen.y + screen.h + 0.5f) << name << " " << o.Path();
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                visit(*o.Child(i), scrolls);
            }
        };
        visit(root, false);
        engine_->Draw();
        std::vector<uint8_t> px;
        ASSERT_TRUE(renderer_->ReadPixels(px));
        const auto dir = std::filesystem::current_path() / "screens";
        std::filesystem::create_directories(dir);
        const std::string file =
            name + "_" + std::to_string(shape_.w) + "x" + std::to_string(shape_.h) + ".png";
        std::string error;
        EXPECT_TRUE(PngWriter::Write((dir / file).string(), shape_.w, shape_.h, px.data(), &error))
            << error;
    }

    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<FakeHttpClient> http_;
    std::filesystem::path dir_;
    double clock_ = static_cast<double>(kNow);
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

    JSONObject other = KennelCatalogue::SampleFriendsHound(43);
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
