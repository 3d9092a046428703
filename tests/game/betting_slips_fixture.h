#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "betting/BetSlipItem.h"
#include "betting/BettingScreens.h"
#include "betting/BettingSlips.h"
#include "betting/RaceResults.h"
#include "core/GameMessage.h"
#include "core/Player.h"
#include "race/BetData.h"
#include "race/RaceData.h"
#include "race/RunnerRaceData.h"
#include "tests/game/racescene_fixture.h"
#include "ui/SoundEffectPlayer.h"

namespace mw::testing {

// The race scene with the betting screens on it, a programme race far in the future (so the
// scene stays quiet) and helpers for finished races and the player's bets.
class BettingScreensFixture : public RaceSceneFixture {
protected:
    void SetUp() override {
        RaceSceneFixture::SetUp();
        // The scene's own start-up requests, answered so no loading overlay stays up.
        s->http->AddReply("getKennels.php", GameManagerScene::Reply("{}"));
        s->http->AddReply("get-act.php", GameManagerScene::Reply("{}"));
        LoadRace(Programme({RaceJSON(5000, kStart + 3600, 4242)}));
        ASSERT_NE(RaceScene::instance, nullptr);
        ASSERT_NE(BettingSlips::current, nullptr);
        ASSERT_NE(RaceResults::current, nullptr);
        s->player().cash = 1000;
    }

    // A public race that ran `ago` seconds ago, generated and drawn here (so it is cached).
    std::shared_ptr<RaceData> FinishedRace(int64_t id, int64_t ago, bool bigBets = true) {
        JSONObject j = RaceJSON(id, Now() - ago, static_cast<int32_t>(id % 977) + 11);
        j["st"] = "4";
        j["rid"] = static_cast<int32_t>(id % 541) + 7;
        if (bigBets) {
            j["bb"] = "Big bets: Alice $500 on 3";
        }
        return RaceData::Create(j);
    }
    static int32_t Box(const RaceData& race, size_t place) {
        return race.positions.at(place)->barrier;
    }

    // A Win bet on one box of a race, added to the player's bets.
    BetData& AddWinBet(int64_t betID, int64_t raceID, int64_t raceTime, int32_t box) {
        BetData bet;
        bet.betID = betID;
        bet.betType = BetData::kWin;
        bet.betAmount = 100;
        bet.betTotalAmount = 100;
        bet.betRaceTime = raceTime;
        bet.betHeader = "Mudford - Race #" + std::to_string(raceID % 1000);
        bet.betInfo = "WIN\nRace #" + std::to_string(raceID % 1000) + "\n" + std::to_string(box) +
                      ". Some Hound @ 3.8\nTOTAL STAKE: $100";
        bet.selections.emplace_back(raceID, static_cast<int32_t>(raceID % 1000),
                                    std::vector<int32_t>{box});
        return s->player().bets[betID] = bet;
    }

    BetSlipItem* Slip(int64_t betID) const {
        for (const auto& ref : BettingSlips::current->Slips()) {
            if (BetSlipItem* slip = ref.Get(); slip && slip->betID == betID) {
                return slip;
            }
        }
        return nullptr;
    }
    std::string SlipPath(int64_t betID) const {
        return "BettingScreens/BettingSlips/Panel/Scroll/List/Slip" + std::to_string(betID);
    }
    static std::string PayoutReply(int64_t payout, bool rankup = false) {
        return "{\"success\":1,\"payout\":" + std::to_string(payout) +
               (rankup ? ",\"rankup\":1" : "") + "}";
    }
    static std::vector<std::string> Played() {
        return SoundEffectPlayer::current ? SoundEffectPlayer::current->Played()
                                          : std::vector<std::string>{};
    }
    static bool PlayedClip(std::string_view clip) {
        for (const auto& c : Played()) {
            if (c == clip) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace mw::testing
