#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "betting/AmountPanel.h"
#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/BettingPanelView.h"
#include "betting/BettingScreens.h"
#include "betting/BettingSlips.h"
#include "core/Player.h"
#include "core/Utils.h"
#include "core/art/MessageBoxView.h"
#include "engine/controls/ControlTester.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "race/RaceData.h"
#include "tests/game/gamemanager_fixture.h"
#include "ui/SoundEffectPlayer.h"

namespace mw::testing {

// The betting screens on the race screen, with the game manager on a scripted server and a
// device clock that moves with the frames (server time kStart at the first frame).
class BettingPanelFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'800'000'000;
    static constexpr const char* kPanel = "BettingUI/BettingPanel/Panel/";
    static constexpr const char* kStake = "BettingUI/BetAmountPanel/Panel/";
    static constexpr const char* kAmount = "BettingUI/AmountPanel/Panel/";
    static constexpr const char* kBox = "Popups/GameMessage/Panel/";

    void SetUp() override {
        RaceData::ClearCache();
        clock_ = static_cast<double>(kStart);
        Utils::SetDeviceClock([this] { return static_cast<int64_t>(std::floor(clock_)); });
        s = std::make_unique<GameManagerScene>();
        Player& p = s->player();
        p.uid = 77;
        p.rank = 5;  // bet limit 10,000
        p.cash = 45'000;
        // The race scene on a programme of one race far ahead, so it stays quiet; its own
        // start-up requests answered.
        JSONObject programme = JSONObject::object();
        programme["time"] = Now();
        programme["races"] = JSONObject::array();
        programme["races"].push_back(RaceJSON(4000, Now() + 7200, 4242));
        s->http->AddReply("getRaces.php", GameManagerScene::Reply(programme.dump()));
        s->http->AddReply("getKennels.php", GameManagerScene::Reply("{}"));
        s->http->AddReply("get-act.php", GameManagerScene::Reply("{}"));
        s->LoadRace();
        Frames(2);
        ASSERT_NE(BettingPanel::current, nullptr);
        baseline_ = s->http->Requests().size();
    }
    void TearDown() override {
        s.reset();
        Utils::SetDeviceClock({});
        RaceData::ClearCache();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            s->engine.Step(1.0f / 60.0f);
            clock_ += 1.0 / 60.0;
        }
    }
    int64_t Now() const { return static_cast<int64_t>(std::floor(clock_)); }

    static JSONObject RaceJSON(int64_t id, int64_t raceTime, int32_t detailsSeed) {
        JSONObject j = JSONObject::object();
        j["id"] = std::to_string(id);
        j["rt"] = std::to_string(raceTime);
        j["v"] = "1.6";
        j["g"] = "3";
        j["st"] = "2";
        j["did"] = detailsSeed;
        return j;
    }
    // A cached race with its field and odds drawn, starting `in` seconds from now.
    std::shared_ptr<RaceData> AddRace(int64_t id, int64_t in, int32_t seed = 4242) {
        auto race = RaceData::Create(RaceJSON(id, Now() + in, seed));
        EXPECT_TRUE(race && race->detailsProcessed);
        return race;
    }
    // Opens the panel on a race and lets it grow open.
    void Open(const std::shared_ptr<RaceData>& race) {
        BettingPanel::current->Init(race);
        Frames(30);
    }

    // Runs frames until the panel's betting has closed; true when it did in time.
    bool RunUntilClosed(const BettingPanel& p, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !p.bettingClosed; ++i) {
            Frames(1);
        }
        return p.bettingClosed;
    }

    ControlTester Tester() { return ControlTester(s->engine); }
    std::string Text(const std::string& path) { return s->TextOf(path); }
    bool Shown(const std::string& path) { return s->Shown(path); }
    void Click(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        ControlTester t(s->engine);
        ASSERT_TRUE(t.Click(s->engine.Find(path)->Path()));
    }
    std::string RowPath(int box) const {
        return std::string(kPanel) + "Rows/Viewport/Content/Row" + std::to_string(box);
    }
    void SelectType(const std::string& selector) {
        Click(std::string(kPanel) + "BetTypes/" + selector);
    }
    // Sets exactly these boxes ticked.
    void Tick(std::initializer_list<int> boxes) {
        for (const auto& ref : BettingPanel::current->Rows()) {
            BettingPanelRow* row = ref.Get();
            bool want = false;
            for (int b : boxes) {
                want = want || b == row->box;
            }
            if (row->IsTicked() != want) {
                Click(row->Owner().Path());
            }
        }
    }
    void ClickBet() { Click(std::string(kPanel) + "ButtonBar/Bet"); }
    std::string BetButton() { return Text(std::string(kPanel) + "ButtonBar/Bet/Label"); }
    std::string Hint() { return Text(std::string(kPanel) + "Hint"); }
    bool StakeOpen() { return Shown("BettingUI/BetAmountPanel"); }
    TextField* StakeField() { return BetAmountPanel::current->field.Get(); }
    Slider* StakeSlider() { return BetAmountPanel::current->slider.Get(); }
    bool BoxShown() { return Shown("Popups/GameMessage"); }
    std::string BoxBody() { return Text(std::string(kBox) + "Content/Body"); }
    std::string BoxHeader() { return Text(std::string(kBox) + "HeaderBand/Header"); }
    // Requests for the script since the scene came up.
    int Requests(const std::string& script) const {
        int n = 0;
        const auto& sent = s->http->Requests();
        for (size_t i = baseline_; i < sent.size(); ++i) {
            n += sent[i].request.url.find(script) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<GameManagerScene> s;

private:
    double clock_ = 0.0;
    size_t baseline_ = 0;
};

}  // namespace mw::testing
