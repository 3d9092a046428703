/*
 * Checks what reaches the disk, and what comes back, for the player file, the settings file and
 * the record of pending payments. The tests write through one DataFolder and read the raw files
 * beside it, so the stored JSON is checked apart from the code that loads it. Several tests follow
 * the same pattern: put a file in place, load into a new object, then look at the object, at the
 * file and at any ".bad" copy. Tables of damaged input fix the difference between a missing, an
 * empty and an unreadable file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/GameSettings.h"
#include "core/Player.h"
#include "engine/services/DataFolder.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// A private data folder in a fresh temporary directory, with direct file access for checks.
class PlayerFile : public ::testing::Test {
protected:
    // The directory carries the name of the running test, so tests of this fixture do not see each
    // other's files. It is emptied first because a run that was cut short skips TearDown and
    // leaves its files behind.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("mw_player_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        folder = std::make_shared<DataFolder>(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Binary mode keeps the bytes as given on every platform. The temporary stream closes at the
    // end of the statement, so the file is complete before the next line reads it.
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    // A missing file also gives an empty string, so use Has where the difference matters.
    std::string Get(const std::string& name) {
        std::ifstream in(root / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Has(const std::string& name) { return fs::exists(root / name); }

    // Stake, total and winnings differ so that swapped fields would show. The two selections hold
    // two boxes and one box, and betInfo has line breaks that must survive the JSON.
    static BetData Bet(int64_t id, bool claimed) {
        BetData b;
        b.betID = id;
        b.betType = BetData::kExacta;
        b.betAmount = 25;
        b.betTotalAmount = 100;
        b.claimed = claimed;
        b.betAmountWon = 7;
        b.betHeader = "Dunmore - Race #42";
        b.betRaceTime = 1'700'000'000;
        b.betInfo = "EXACTA\nRace #42\n";
        b.selections = {BetSelection(9042, 42, {1, 2}), BetSelection(9042, 42, {3})};
        return b;
    }

    fs::path root;
    std::shared_ptr<DataFolder> folder;
};

TEST_F(PlayerFile, SaveAndLoadRoundTrip) {
    Player p(folder);
    p.uid = 1234;
    p.cash = 5000;
    p.auth_token = "tok-1";
    p.name = "Alice";
    p.hasRated = true;
    p.tutorial = std::vector<int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    // Bet 7 goes in before bet 3, so the file check below can tell key order from the order of
    // insertion.
    p.bets[7] = Bet(7, false);
    p.bets[3] = Bet(3, false);
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(Has("playerInfo1234.dat"));

    JSONObject file = json::Parse(Get("playerInfo1234.dat"));
    EXPECT_EQ(file["cash"], 5000);
    EXPECT_EQ(file["tutorial"], "1,0,2,0,0,0,0,0,0,0,0,3");
    ASSERT_TRUE(file["bets"].is_array());
    EXPECT_EQ(file["bets"][0]["betID"], 3);  // map order
    EXPECT_EQ(file["bets"][1]["selections"][0]["barriers"], JSONObject::parse("[1,2]"));

    // The uid has to be set before Load, because it picks the file: 1234 reads playerInfo1234.dat.
    Player q(folder);
    q.uid = 1234;
    q.cash = 99;  // the server's cash is not read back from the file
    ASSERT_TRUE(q.Load());
    EXPECT_EQ(q.cash, 99);
    EXPECT_EQ(q.auth_token, "tok-1");
    EXPECT_EQ(q.name, "Alice");
    EXPECT_TRUE(q.hasRated);
    EXPECT_EQ(q.tutorial, p.tutorial);
    ASSERT_EQ(q.bets.size(), 2u);
    const BetData& b = q.bets.at(7);
    EXPECT_EQ(b.betType, BetData::kExacta);
    EXPECT_EQ(b.betTotalAmount, 100);
    EXPECT_EQ(b.betHeader, "Dunmore - Race #42");
    EXPECT_EQ(b.betInfo, "EXACTA\nRace #42\n");
    ASSERT_EQ(b.selections.size(), 2u);
    EXPECT_EQ(b.selections[0].barriers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(b.selections[1].raceID, 9042);
}

TEST_F(PlayerFile, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    Player p(folder);
    p.uid = 2;
    p.name = "first";
    ASSERT_TRUE(p.Save());
    const std::string before = Get("playerInfo2.dat");
    // The hook answers false at the Rename stage alone, so the write fails at that point. Player
    // and settings share this folder, and one hook therefore covers both saves.
    folder->SetFailureHook(
        [](DataFolder::WriteStage s) { return s != DataFolder::WriteStage::Rename; });
    p.name = "second";
    EXPECT_FALSE(p.Save());
    GameSettings settings(folder);
    EXPECT_FALSE(settings.Save());
    folder->SetFailureHook({});
    EXPECT_EQ(Get("playerInfo2.dat"), before);
    // No settings were saved before, so the failed first write must leave nothing under the final
    // name.
    EXPECT_FALSE(Has("GameSettings.dat"));
}

TEST_F(PlayerFile, LoadRulesForNameTutorialAndBets) {
    Player p(folder);
    p.uid = 5;
    p.name = "FromServer";
    // The tutorial text has 14 fields and the result keeps the first 12: "x" and the empty field
    // become 0, " 4" is read despite its space, and the two 9s are dropped. Among the bets, 17 is
    // not an object, and id 2 comes twice, first with its total as the string "30", then as 40.
    Put("playerInfo5.dat",
        R"({"auth_token":"t","uname":"FromFile","tutorial":"1,x,, 4,2,2,2,2,2,2,2,2,9,9",
        "bets":[{"betID":1,"claimed":true},{"betID":2,"betTotalAmount":"30","claimed":false},
                17,{"betID":2,"betTotalAmount":40}]})");
    ASSERT_TRUE(p.Load());
    EXPECT_EQ(p.name, "FromServer");  // the server's name wins
    EXPECT_EQ(p.tutorial, (std::vector<int32_t>{1, 0, 0, 4, 2, 2, 2, 2, 2, 2, 2, 2}));
    ASSERT_EQ(p.bets.size(), 1u);  // claimed skipped, a later id replaces, junk ignored
    EXPECT_EQ(p.bets.at(2).betTotalAmount, 40);

    // All claimed: the map ends empty and the next save writes null.
    Put("playerInfo5.dat", R"({"bets":[{"betID":1,"claimed":true}]})");
    // The player still holds bet 2 from the load above, so an empty map here shows that Load
    // replaces the bets instead of merging them.
    ASSERT_TRUE(p.Load());
    EXPECT_TRUE(p.bets.empty());
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(json::Parse(Get("playerInfo5.dat"))["bets"].is_null());
}

TEST_F(PlayerFile, StartTutorialOnlyOnce) {
    Player p(folder);
    p.uid = 8;
    // There is no call to Save in this test: StartTutorial writes the file itself.
    p.StartTutorial();
    EXPECT_EQ(p.tutorial, std::vector<int32_t>(12, 0));
    EXPECT_EQ(json::Parse(Get("playerInfo8.dat"))["tutorial"], "0,0,0,0,0,0,0,0,0,0,0,0");
    (*p.tutorial)[0] = 2;
    // A second start that began afresh would put the 2 back to 0.
    p.StartTutorial();
    EXPECT_EQ((*p.tutorial)[0], 2);
}

TEST_F(PlayerFile, DamagedFilesNeverCrashOrTouchOtherFiles) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        bool loaded;
        bool keptAside;
    };
    // An empty file counts as no file: Load returns false and nothing is kept aside. Text that
    // cannot be used still returns true, although no value is taken from it; the bets are cleared
    // and the text is kept under ".bad". The truncated case has a readable token before the cut,
    // and even that is ignored.
    const Case cases[] = {
        {"missing", nullptr, false, false},
        {"empty", "", false, false},
        {"truncated", R"({"auth_token":"t","bets":[{"betID":4,"claimed":fa)", true, true},
        {"not JSON", "\x01\x02garbage", true, true},
        {"an array", "[1,2,3]", true, true},
    };
    // Neighbours in the same folder that mention the same uid 77; each case checks that their text
    // is unchanged.
    Put("GameSettings.dat", R"({"loggedInPlayer":77})");
    Put("payments.dat", R"({"T1":77})");
    for (const Case& c : cases) {
        // Both files go before each case, or a ".bad" copy from the case before would satisfy the
        // check of this one.
        fs::remove(root / "playerInfo77.dat");
        fs::remove(root / "playerInfo77.dat.bad");
        if (c.text)
            Put("playerInfo77.dat", c.text);
        Player p(folder);
        p.uid = 77;
        p.auth_token = "from-sign-in";
        p.bets[1] = Bet(1, false);
        EXPECT_EQ(p.Load(), c.loaded) << c.name;
        EXPECT_EQ(p.auth_token, "from-sign-in") << c.name;  // nothing read over it
        EXPECT_EQ(p.bets.empty(), c.loaded) << c.name;      // only the bet map changes
        EXPECT_EQ(Has("playerInfo77.dat.bad"), c.keptAside) << c.name;
        if (c.keptAside) {
            EXPECT_EQ(Get("playerInfo77.dat.bad"), c.text) << c.name;
        }
        EXPECT_EQ(Get("GameSettings.dat"), R"({"loggedInPlayer":77})") << c.name;
        EXPECT_EQ(Get("payments.dat"), R"({"T1":77})") << c.name;
    }
}

TEST_F(PlayerFile, SettingsLoadSaveAndApply) {
    GameSettings fresh(folder);
    // The value -1 is one the settings do not send here, so 1.0 proves that the callback ran.
    float volume = -1;
    fresh.setMasterVolume = [&](float v) { volume = v; };
    fresh.Load();  // no file: defaults, applied
    EXPECT_EQ(GameSettings::current(), &fresh);
    EXPECT_TRUE(fresh.gameSound && fresh.bgSound && fresh.notifications && fresh.vibrations);
    EXPECT_EQ(volume, 1.0f);

    fresh.gameSound = false;
    fresh.vibrations = false;
    fresh.loggedInPlayer = 1234;
    fresh.authTokenCached = "cached";
    // Save applies the settings as well as writing them: with gameSound off the volume drops to 0
    // without another call.
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(json::Parse(Get("GameSettings.dat")),
              JSONObject::parse(R"({"gameSound":false,"bgSound":true,"notifications":true,
                  "vibrations":false,"loggedInPlayer":1234,"authTokenCached":"cached"})"));

    {
        GameSettings again(folder);
        again.Load();
        EXPECT_FALSE(again.gameSound);
        EXPECT_FALSE(again.vibrations);
        EXPECT_EQ(again.loggedInPlayer, 1234);
        EXPECT_EQ(again.authTokenCached, "cached");
        EXPECT_EQ(GameSettings::current(), &again);
    }
    // The first settings object is still alive here, yet current() does not fall back to it once
    // the later one is destroyed.
    EXPECT_EQ(GameSettings::current(), nullptr);  // never left pointing at a gone instance
}

TEST_F(PlayerFile, SettingsFileKeysAndDamage) {
    struct Case {
        const char* name;
        const char* text;
        bool gameSound;
        int64_t loggedInPlayer;
        const char* token;
        bool keptAside;
    };
    // A value of the wrong type, such as "no" for a flag or 5 for the token, leaves that field at
    // its default and does not make the file damaged. In the truncated case gameSound is false
    // before the cut but stays true, since nothing is taken from a file that does not parse as a
    // whole.
    const Case cases[] = {
        {"missing", nullptr, true, 0, "", false},
        {"empty", "", true, 0, "", false},
        {"some keys", R"({"gameSound":false,"loggedInPlayer":-1})", false, -1, "", false},
        {"wrong types keep defaults", R"({"gameSound":"no","authTokenCached":5})", true, 0, "",
         false},
        {"truncated", R"({"gameSound":false,"authTokenCached":"ab)", true, 0, "", true},
        {"not JSON", "GameSettings", true, 0, "", true},
    };
    Put("playerInfo3.dat", R"({"uname":"x"})");
    for (const Case& c : cases) {
        fs::remove(root / "GameSettings.dat");
        fs::remove(root / "GameSettings.dat.bad");
        if (c.text)
            Put("GameSettings.dat", c.text);
        GameSettings s(folder);
        s.Load();
        EXPECT_EQ(s.gameSound, c.gameSound) << c.name;
        EXPECT_EQ(s.loggedInPlayer, c.loggedInPlayer) << c.name;
        EXPECT_EQ(s.authTokenCached, c.token) << c.name;
        EXPECT_EQ(Has("GameSettings.dat.bad"), c.keptAside) << c.name;
        EXPECT_EQ(Get("playerInfo3.dat"), R"({"uname":"x"})") << c.name;
    }
}

// A result of 0 means that no player is recorded for the transaction, so 0 cannot serve as a uid
// here.
TEST_F(PlayerFile, PendingTransactions) {
    DataFolder& f = *folder;
    EXPECT_EQ(GameSettings::FindTransactionUID(f, "T1"), 0);  // no file
    Put("payments.dat", "");
    EXPECT_EQ(GameSettings::FindTransactionUID(f, "T1"), 0);  // empty is missing
    ASSERT_TRUE(GameSettings::SaveTransaction(f, "T1", 77));  // starts a new object
    // This uid does not fit in 32 bits, so it must stay 64 bits wide through saving and finding.
    ASSERT_TRUE(GameSettings::SaveTransaction(f, "T2", 8'000'000'000));
    ASSERT_TRUE(GameSettings::SaveTransaction(f, "T1", 78));  // replaces
    EXPECT_EQ(GameSettings::FindTransactionUID(f, "T1"), 78);
    EXPECT_EQ(GameSettings::FindTransactionUID(f, "T2"), 8'000'000'000);
    EXPECT_EQ(GameSettings::FindTransactionUID(f, "T3"), 0);
    EXPECT_EQ(json::Parse(Get("payments.dat")), JSONObject::parse(R"({"T1":78,"T2":8000000000})"));

    // A damaged file is kept aside before a new one replaces it: owed purchases stay on record.
    Put("payments.dat", R"({"T1":78,"T2":80)");
    // T1 stands complete before the cut, but a damaged file yields no entries. The save that
    // follows starts from an empty object, so the new file holds T4 alone and the old entries
    // remain only in the ".bad" text.
    EXPECT_EQ(GameSettings::FindTransactionUID(f, "T1"), 0);
    ASSERT_TRUE(GameSettings::SaveTransaction(f, "T4", 5));
    EXPECT_EQ(Get("payments.dat.bad"), R"({"T1":78,"T2":80)");
    EXPECT_EQ(json::Parse(Get("payments.dat")), JSONObject::parse(R"({"T4":5})"));
}

}  // namespace
}  // namespace mw
