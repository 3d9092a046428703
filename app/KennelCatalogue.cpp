/*
 * Enters the kennel and racing screens in the game's catalogue, each with a step that fills it
 * with sample data. The sample builders put together JSON replies shaped like the server's, from
 * single hounds up to whole yards and race programmes, and the steps pass them to the screens' own
 * Populate, Init or GotRunners methods. Times are counted from the synchronised clock, so the
 * samples stay current whenever they are shown. Several steps share state through the player, the
 * race cache and each screen's `current` pointer, so data has to be loaded before the screen that
 * reads it is filled.
 */
#include "app/KennelCatalogue.h"

#include "app/GameCatalogue.h"
#include "betting/RaceList.h"
#include "betting/RaceListView.h"
#include "betting/RaceSelection.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kennel/DogSelect.h"
#include "kennel/KennelScreens.h"
#include "kennel/Kennels.h"
#include "kennel/Market.h"
#include "kennel/RunnerDetail.h"
#include "kennel/RunnerDetailShort.h"
#include "kennel/RunnerSelection.h"
#include "kennel/RunnerSelectionView.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"

namespace mw {

namespace {

constexpr const char* kRace = "Race";

Player* ThePlayer() {
    // The manager keeps ownership of the player; the result is null when there is no manager.
    return GameManager::instance ? GameManager::instance->player.get() : nullptr;
}

JSONObject SampleYard() {
    // Three hounds in four kennels leave one kennel free. The first passes no gender, so its odd
    // id gives 1 + 31 % 2 = 2; the second has age 0 and the third state 2.
    return KennelCatalogue::SampleKennelsReply(
        {KennelCatalogue::SampleHoundJSON(31, std::string(GameCatalogue::kSampleName)),
         KennelCatalogue::SampleHoundJSON(32, "Lady Lightfoot", 2, 0),
         KennelCatalogue::SampleHoundJSON(33, "Away Wanderer", 1, 12, 2)},
        4);
}

// Five kennels: a puppy, a female, one away at stud and one more, all with the longest name,
// and a strip of every kind of food and toy with five-digit uses.
JSONObject SampleFullYard() {
    const std::string name(GameCatalogue::kSampleName);
    JSONObject r =
        KennelCatalogue::SampleKennelsReply({KennelCatalogue::SampleHoundJSON(41, name, 1, 0, 0),
                                             KennelCatalogue::SampleHoundJSON(42, name, 2, 12, 0),
                                             KennelCatalogue::SampleHoundJSON(43, name, 1, 30, 2),
                                             KennelCatalogue::SampleHoundJSON(44, name, 2, 41, 0)},
                                            5);
    // Replaces the storage of 5 and the seven items that SampleKennelsReply has just put in.
    // Starting the list afresh also lets the item numbers begin at 9001 again without duplicates.
    r["storage"] = 50;
    r["items"] = JSONObject::array();
    int64_t itemUserID = 9000;
    for (int32_t id : {2, 4, 5, 6, 7, 8, 9, 10, 11, 14, 17, 91}) {
        JSONObject i = JSONObject::object();
        i["i"] = id;
        i["q"] = 99'999;
        i["iu"] = ++itemUserID;
        r["items"].push_back(i);
    }
    return r;
}

}  // namespace

JSONObject KennelCatalogue::SampleHoundJSON(int64_t id, const std::string& name, int gender,
                                            int age, int state) {
    // One clock reading serves all the times in the record, so their distances from each other are
    // exact.
    const int64_t now = Utils::GetSyncTime();
    JSONObject h = JSONObject::object();
    h["id"] = id;
    h["name"] = name;
    // An explicit gender is kept; 0 derives it from the id, so id 32 gets 1 and id 33 gets 2.
    h["gender"] = gender != 0 ? gender : 1 + static_cast<int>(id % 2);
    h["age"] = age;
    h["alive"] = 1;
    h["state"] = state;
    h["color1"] = 0x6E4B3A;
    // The step changes only the red byte: id 31 adds 1 * 0x200000 and gives 0x4E7DD7. The largest,
    // 4 * 0x200000, gives 0xAE7DD7, so the sum stays within 24 bits.
    h["color2"] = 0x2E7DD7 + static_cast<int>(id % 5) * 0x200000;
    h["color3"] = 0xE8C547;
    h["health"] = 88;
    // Yields 15, 40, 65 or 90 by id, so neighbouring hounds show different levels; id 31 gets 15 +
    // 3 * 25 = 90.
    h["fatigue"] = 15 + static_cast<int>(id % 4) * 25;
    h["happiness"] = 55;
    // Two of the three times are a second past and one is an hour ahead, so a single record covers
    // both a time that has come and one still to wait for.
    h["hungry"] = now - 1;
    h["playtime"] = now + 3600;
    h["training"] = now - 1;
    h["strength"] = 22;
    h["endurance"] = 18;
    h["focus"] = 48;
    h["reflexes"] = 52;
    h["recovery"] = 40;
    h["trainability"] = 61;
    h["grade"] = 4;
    h["weight"] = 31.5;
    h["breeder"] = 5;
    // The results must not exceed the starts: 300 + 400 + 200 = 900 placings out of 1,234 races.
    h["races"] = 1'234;
    h["wins"] = 300;
    h["places"] = 400;
    h["shows"] = 200;
    h["prizemoney"] = GameCatalogue::kSampleCash;
    h["history"] = "1 4 2 7 3";
    h["enteredIn"] = 0;
    return h;
}

// The hounds are copied in the order given. The kennel count is not checked against them, so the
// caller chooses how many kennels stay free.
JSONObject KennelCatalogue::SampleKennelsReply(const std::vector<JSONObject>& dogs, int kennels) {
    JSONObject r = JSONObject::object();
    r["kennels"] = kennels;
    r["storage"] = 5;
    r["dogs"] = JSONObject::array();
    for (const JSONObject& dog : dogs) {
        r["dogs"].push_back(dog);
    }
    r["items"] = JSONObject::array();
    // Kibble, Bone, a lead, a ball, Biscuits, Buddy Bites and a material, with their uses.
    const int items[][2] = {{2, 3}, {4, 2}, {7, 20}, {8, 11}, {5, 4}, {17, 6}, {14, 30}};
    // Raised before each use, so the seven items carry the distinct numbers 9001 to 9007.
    int64_t itemUserID = 9000;
    for (const auto& item : items) {
        JSONObject e = JSONObject::object();
        e["i"] = item[0];
        e["q"] = item[1];
        e["iu"] = ++itemUserID;
        r["items"].push_back(e);
    }
    r["equipment"] = JSONObject::array();
    return r;
}

JSONObject KennelCatalogue::SampleFriendsHound(int64_t id) {
    // Starts from a full record of the player's own kind, then zeroes the six racing stats and
    // adds what belongs to another owner's hound.
    JSONObject h = SampleHoundJSON(id, std::string(GameCatalogue::kSampleName));
    for (const char* stat :
         {"strength", "endurance", "focus", "reflexes", "recovery", "trainability"}) {
        h[stat] = 0;
    }
    h["owner"] = std::string(GameCatalogue::kSampleName);
    h["ownerID"] = 512;
    h["slot1"] = 312'345'678;
    h["slot3"] = 498'765'432;
    h["nextTreat"] = Utils::GetSyncTime() - 10;
    JSONObject form = JSONObject::object();
    form["wet"] = "16 14-12-10";
    form["dry"] = "19 13-11-12";
    form["short"] = "15 12-11-11";
    form["medium"] = "16 13-11-10";
    form["long"] = "14 12-11-11";
    h["extStats"] = form;
    JSONObject owner = JSONObject::object();
    // The same number as the hound's ownerID above, so a lookup by that id leads to this user;
    // change the two together.
    owner["uid"] = 512;
    owner["friends"] = 1;
    UserData::Create(owner);
    return h;
}

void KennelCatalogue::SampleKennel() {
    // Without a player this does nothing. With one, it must run before a screen takes the first of
    // the player's runners.
    if (Player* p = ThePlayer()) {
        p->ReadKennels(SampleYard());
    }
}

void KennelCatalogue::AddKennelScreens(ScreenCatalogue& c) {
    c.Add({"Kennels",
           {kRace},
           {"KennelScreens/Kennels"},
           [](Engine& e) { KennelScreens::Build(e); },
           [](Engine&) { Kennels::current->Populate(SampleFullYard(), false); }});
    // SampleKennel comes first because front() needs a list that is not empty.
    c.Add({"RunnerDetail", {kRace}, {"KennelScreens/RunnerDetail"}, {}, [](Engine&) {
               SampleKennel();
               RunnerDetail::current->Init(ThePlayer()->runners.front());
           }});
    c.Add({"Market", {kRace}, {"KennelScreens/Market"}, {}, [](Engine&) {
               JSONObject reply = JSONObject::object();
               reply["market_refresh"] = Utils::GetSyncTime() + 4000;
               reply["mr"] = JSONObject::array();
               for (int i = 0; i < 5; ++i) {
                   JSONObject o = JSONObject::object();
                   o["name"] = std::string(GameCatalogue::kSampleName);
                   o["description"] = "It's a dog's life when you are a dog's wife";
                   o["cost"] = GameCatalogue::kSampleCash;
                   o["breeder"] = i + 1;
                   o["color1"] = 0x8B5A2B;
                   // Only the red byte moves from offer to offer: the fifth adds 4 * 0x300000 and
                   // gives 0xDF8A4C, still within 24 bits.
                   o["color2"] = 0x1F8A4C + i * 0x300000;
                   o["color3"] = 0xDDDDDD;
                   o["gender"] = 1 + i % 2;
                   reply["mr"].push_back(o);
               }
               Market::current->Owner().SetActive(true);
               Market::current->Populate(reply);
           }});
    c.Add({"RunnerDetailShort", {kRace}, {"KennelScreens/RunnerDetailShort"}, {}, [](Engine&) {
               SampleKennel();
               // Id 43 is not among the three hounds SampleKennel loads (31 to 33), so this one
               // stands apart from the player's own.
               RunnerDetailShort::current->Init(RunnerData::GetRunnerData(SampleFriendsHound(43)));
           }});
}

JSONObject KennelCatalogue::SampleProgramme(int64_t firstID, int count, int64_t firstStart) {
    JSONObject reply = JSONObject::object();
    reply["time"] = Utils::GetSyncTime();
    reply["races"] = JSONObject::array();
    for (int i = 0; i < count; ++i) {
        JSONObject j = JSONObject::object();
        // With firstStart 20 minutes back, as the callers here pass it, race 0 began 1,200 seconds
        // ago, race 20 starts now and race 59 starts in 39 minutes.
        const int64_t start = firstStart + i * 60;
        j["id"] = std::to_string(firstID + i);
        j["rt"] = std::to_string(start);
        j["v"] = "1.6";
        j["g"] = std::to_string(2 + i % 5);
        const int64_t ahead = start - Utils::GetSyncTime();
        // Past races get "4", those less than three minutes away "2", later ones "0". In the
        // callers' programme of 60, while the clock stands still, races 0 to 19 are past, 20 to 22
        // are close and 23, exactly 180 seconds ahead, is already "0".
        j["st"] = ahead < 0 ? "4" : ahead < 180 ? "2" : "0";
        j["did"] = 90210 + i;
        if (ahead < 0) {
            j["rid"] = 4417 + i;
        }
        // Every seventh race from index 3, if still more than three minutes away. In the programme
        // of 60 these are 24, 31, 38, 45, 52 and 59; 3, 10 and 17 are already past.
        if (i % 7 == 3 && ahead > 180) {
            // A player's sweepstakes with the longest name.
            j["ow"] = 9;
            j["ef"] = 500;
            j["rn"] = std::string(GameCatalogue::kSampleName);
        }
        reply["races"].push_back(j);
    }
    return reply;
}

JSONObject KennelCatalogue::SampleRunnersReply() {
    JSONObject reply = JSONObject::object();
    reply["success"] = 3;
    reply["dogs"] = JSONObject::array();
    reply["dogs"].push_back(SampleHoundJSON(31, std::string(GameCatalogue::kSampleName)));
    reply["dogs"].push_back(SampleHoundJSON(32, "Lady Lightfoot"));
    reply["dogs"].push_back(SampleHoundJSON(33, "Away Wanderer"));
    // Taken by reference so that the records inside the reply change. It levels the fatigue, which
    // the ids 31, 32 and 33 would otherwise set to 90, 15 and 40.
    for (JSONObject& dog : reply["dogs"]) {
        dog["fatigue"] = 80;
    }
    return reply;
}

void KennelCatalogue::SampleKennelForEntry() {
    const int64_t now = Utils::GetSyncTime();
    // The programme has to be cached before the race is looked up in it below.
    RaceData::CacheProgramme(SampleProgramme(2'040'000, 60, now - 20 * 60));
    // As the race list row leaves it, without asking the sample server for the hounds.
    RunnerSelection& selection = *RunnerSelection::current;
    // Race 40 of the sample starts 40 - 20 = 20 minutes from now, so it is open, and 40 % 7 = 5
    // keeps it from being a sweepstakes. It is dereferenced on the next line, so the id must lie
    // within the cached programme.
    selection.raceSelected = RaceData::GetCached(2'040'040);
    selection.confirmBody = RunnerSelection::EntryQuestion(*selection.raceSelected, 0);
    selection.GotRunners(SampleRunnersReply());
}

void KennelCatalogue::AddRacingScreens(ScreenCatalogue& c) {
    c.Add({"RaceList",
           {kRace},
           {"RaceListScreens/RaceList"},
           [](Engine& e) { RaceListView::BuildRaceList(e); },
           [](Engine&) {
               const int64_t now = Utils::GetSyncTime();
               RaceList::current->Populate(SampleProgramme(2'040'000, 60, now - 20 * 60));
               // The list centres on the current race: one of the sample's.
               if (GameManager::instance) {
                   // Race 20 starts at `now`. It is set between the two Populate calls, so the
                   // second one has it to centre on.
                   GameManager::instance->currentRace = RaceData::GetCached(2'040'020);
               }
               RaceList::current->Populate(SampleProgramme(2'040'000, 60, now - 20 * 60));
           }});
    c.Add({"RaceSelection",
           {kRace},
           {"RaceSelectionScreens/RaceSelection"},
           [](Engine& e) { RaceListView::BuildRaceSelection(e); },
           [](Engine&) {
               SampleKennel();
               if (Player* p = ThePlayer()) {
                   // Cleared before InitPVP, so the sample does not depend on the time the player
                   // happened to carry.
                   p->nextPvp = 0;
               }
               RaceSelection::current->InitPVP(ThePlayer()->runners.front());
               JSONObject reply = JSONObject::object();
               reply["races"] = JSONObject::array({918'273, 5'550'123, 77'001});
               RaceSelection::current->Populate(reply);
           }});
    c.Add({"RunnerSelection",
           {kRace},
           {"RunnerSelectionScreens/RunnerSelection"},
           [](Engine& e) { RunnerSelectionView::Build(e); },
           [](Engine&) { SampleKennelForEntry(); }});
    // The confirmation box with the tapped hound's card.
    c.Add({"RunnerSelectionConfirm", {kRace}, {"Popups/GameMessage"}, {}, [](Engine&) {
               SampleKennelForEntry();
               // The box opens through the card's own click handler, which needs the selected race
               // and question set just above. With no cards there is nothing to tap and the step
               // ends quietly.
               if (!RunnerSelection::current->Cards().empty()) {
                   RunnerSelection::current->Cards().front().Get()->OnClick();
               }
           }});
}

}  // namespace mw
