/*
 * Captures the race model's log, warning, error and message calls in vectors, and answers its
 * questions about player, clock, worn items and racing runners from fields that a test can set.
 * The fixture installs one such object through RaceHooks::Install and clears the race cache before
 * and after a test, so neither hooks nor cached races carry over into the next one. A derived
 * fixture that overrides SetUp must call this one first, before it builds races.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "race/ItemData.h"
#include "race/RaceData.h"
#include "race/RaceHooks.h"
#include "race/RunnerData.h"

namespace mw::test {

// Hooks that record what the race model reports and let a test set the player and the clock.
class RecordingHooks : public RaceHooks {
public:
    std::vector<std::string> logs;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::string>> messages;
    int64_t playerID = 0;
    // A fixed clock keeps time-dependent texts repeatable; a test moves it by assigning a new
    // value.
    int64_t now = 1700000000;
    std::vector<ItemData> worn;
    std::vector<std::shared_ptr<RunnerData>> racing;

    void Log(const std::string& text) override { logs.push_back(text); }
    void LogWarning(const std::string& text) override { warnings.push_back(text); }
    void LogError(const std::string& text) override { errors.push_back(text); }
    void ShowMessage(const std::string& header, const std::string& body) override {
        messages.emplace_back(header, body);
    }
    int64_t GetSyncTime() const override { return now; }
    int64_t GetPlayerID() const override { return playerID; }
    std::vector<ItemData> GetItemsOnRunner(int64_t runnerID) const override {
        std::vector<ItemData> out;
        for (const auto& item : worn) {
            if (item.runnerID == runnerID)
                out.push_back(item);
        }
        return out;
    }
    std::vector<std::shared_ptr<RunnerData>> GetRacingRunners() const override { return racing; }
};

// Installs fresh recording hooks and an empty race cache for each test.
class RaceFixture : public ::testing::Test {
protected:
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();

    void SetUp() override {
        RaceHooks::Install(hooks);
        RaceData::ClearCache();
    }
    void TearDown() override {
        RaceHooks::Install(nullptr);
        RaceData::ClearCache();
    }
};

}  // namespace mw::test
