#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/BettingPanelView.h"
#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/MessageBoxView.h"
#include "engine/controls/ControlTester.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
#include "race/RaceData.h"
#include "tests/support/ScreenFile.h"
#include "tests/support/TempDir.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {
namespace {

constexpr int64_t kNow = 1'800'000'000;

// The betting screens drawn headless over the sign-in scene's sky, with a signed-in player.
class BettingPanelShots : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        GameMessage::ClearQueue();
        RaceData::ClearCache();
        Utils::SetDeviceClock([] { return kNow; });
        std::tie(w_, h_) = GetParam();
        std::string error;
        renderer_ = SoftwareRenderer::Create(w_, h_, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        engine_ = std::make_unique<Engine>();
        engine_->SetRenderer(renderer_.get());
        GameServices services;
        services.http = std::make_shared<FakeHttpClient>();
        services.dataFolder = std::make_shared<DataFolder>(dir_.Path());
        services.requestSeed = 3;
        RegisterGameScenes(*engine_, services);
        engine_->RegisterScene("Betting", [](Engine& e) {
            Canvas* back = e.CreateCanvas("Backdrop", 0);
            auto* sky = back->Owner().AddComponent<UIImage>();
            sky->color = Color::FromRGB(0x8ED1F2);  // the race view's sky behind the panels
            e.CreateObject("SoundEffectPlayer")->AddComponent<SoundEffectPlayer>();
            BettingPanelView::Build(e);
            MessageBoxView::BuildPopups(e);
        });
        engine_->LoadSceneNow(GameScenes::kPreload);
        Frames(3);  // the sign-in scene bakes the shared art
        Player& p = *GameManager::instance->player;
        p.rank = 6;
        p.cash = 45'000;
        engine_->LoadSceneNow("Betting");
        Frames(2);
        race_ = RaceData::Create(RaceJSON());
        ASSERT_TRUE(race_ && race_->detailsProcessed);
    }
    void TearDown() override {
        engine_.reset();
        GameMessage::ClearQueue();
        RaceData::ClearCache();
        Utils::SetDeviceClock({});
    }
    static JSONObject RaceJSON() {
        JSONObject j = JSONObject::object();
        j["id"] = "2040017";
        j["rt"] = std::to_string(kNow + 90);
        j["v"] = "1.6";
        j["g"] = "2";
        j["st"] = "2";
        j["did"] = 90210;
        return j;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(1.0f / 60.0f);
        }
    }
    void Shoot(const std::string& name) {
        Frames(40);
        mw::testing::SaveScreen(*engine_, *renderer_,
                                name + "_" + std::to_string(w_) + "x" + std::to_string(h_));
    }
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<RaceData> race_;
    int w_ = 0, h_ = 0;

private:
    mw::testing::TempDir dir_{"mw_bet_"};
};

TEST_P(BettingPanelShots, CardStakeAndForm) {
    BettingPanel& p = *BettingPanel::current;
    p.Init(race_);
    Frames(30);
    ASSERT_TRUE(p.Owner().ActiveInHierarchy());
    ControlTester t(*engine_);
    ASSERT_TRUE(t.Click(p.Rows()[1].Get()->Owner().Path()));
    ASSERT_TRUE(t.Click(p.Rows()[4].Get()->Owner().Path()));
    Shoot("betting_panel");

    ASSERT_TRUE(t.Click("BettingUI/BettingPanel/Panel/BetTypes/BoxedExacta"));
    ASSERT_TRUE(t.Click("BettingUI/BettingPanel/Panel/ButtonBar/Bet"));
    ASSERT_TRUE(BetAmountPanel::current->Owner().ActiveInHierarchy());
    Frames(30);
    Shoot("betting_stake");
    BetAmountPanel::current->Close(false);

    ASSERT_TRUE(t.Click("BettingUI/BettingPanel/Panel/ButtonBar/FormSwitch"));
    Frames(2);
    Shoot("betting_form");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BettingPanelShots,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.first) + "x" +
                                    std::to_string(testCase.param.second);
                         });

}  // namespace
}  // namespace mw
